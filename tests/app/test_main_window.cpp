// The main window's build, its menu and the commands it handles itself.
#include "app/grafik/grafik_window.hpp"
#include "app_forms.hpp"
#include "solve_example.hpp"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

// Every test builds its own AppForms, so no text, message or window is carried over from one test
// to the next. A slot whose name ends in _data supplies the rows for the slot of the same name
// without that ending.
class TestMainWindow : public QObject {
    Q_OBJECT
  private slots:
    void window() {
        AppForms app;
        QCOMPARE(app.form1.objectName(), QString("Form1"));
        QCOMPARE(app.form1.windowTitle(),
                 QString("Nelinearno programiranje, Gradijentna metoda sa ogranicenjima"));
        // The form has not been shown, so this is the position the program gave it and not one
        // that a window manager chose.
        QCOMPARE(app.form1.pos(), QPoint(192, 107));
        // Not resizable, no maximise button.
        QCOMPARE(app.form1.minimumSize(), app.form1.maximumSize());
        QVERIFY(!(app.form1.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(app.form1.windowFlags() & Qt::WindowMinimizeButtonHint);
        // This is the client area alone; exportFromGrafikIsNoted checks the same size again once
        // the status bar has been used.
        QCOMPARE(app.form1.centralWidget()->size(), QSize(516, 329));
        QVERIFY(!app.form1.windowIcon().isNull());
    }

    // Each place is relative to the parent: Edit1 at (40, 40) in GroupBox1, which itself stands at
    // (16, 16), lies at (56, 56) in the client area. The caption counts only for group boxes and
    // radio buttons; for the fields it is left empty and not compared.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::newRow("GroupBox1") << "GroupBox1"
                                   << "ClientArea" << QRect(16, 16, 233, 297) << "Unos zadatka";
        QTest::newRow("Button1Maks") << "Button1Maks"
                                     << "GroupBox1" << QRect(104, 24, 41, 17) << "max";
        QTest::newRow("Button2Min") << "Button2Min"
                                    << "GroupBox1" << QRect(168, 24, 41, 17) << "min";
        QTest::newRow("Edit1") << "Edit1"
                               << "GroupBox1" << QRect(40, 40, 177, 21) << "";
        QTest::newRow("Memo1") << "Memo1"
                               << "GroupBox1" << QRect(16, 88, 201, 81) << "";
        QTest::newRow("Edit3") << "Edit3"
                               << "GroupBox1" << QRect(16, 216, 81, 21) << "";
        QTest::newRow("Edit4") << "Edit4"
                               << "GroupBox1" << QRect(136, 216, 81, 21) << "";
        QTest::newRow("Edit5") << "Edit5"
                               << "GroupBox1" << QRect(16, 264, 81, 21) << "";
        QTest::newRow("Edit6") << "Edit6"
                               << "GroupBox1" << QRect(136, 264, 81, 21) << "";
        QTest::newRow("GroupBox2")
            << "GroupBox2"
            << "ClientArea" << QRect(264, 16, 233, 297) << "Rezultati izracunavanja";
        QTest::newRow("Edit2") << "Edit2"
                               << "GroupBox2" << QRect(16, 40, 201, 21) << "";
        QTest::newRow("Edit7") << "Edit7"
                               << "GroupBox2" << QRect(120, 72, 57, 21) << "";
        QTest::newRow("Memo2") << "Memo2"
                               << "GroupBox2" << QRect(16, 128, 201, 121) << "";
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        AppForms app;
        auto* widget = app.form1.centralWidget()->findChild<QWidget*>(name);
        QVERIFY(widget);
        // The search goes through all levels below the client area, so the parent has to be
        // checked on its own to catch a field that sits in the wrong box.
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->geometry(), place);
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            QCOMPARE(box->title(), caption);
        if (auto* radio = qobject_cast<QRadioButton*>(widget))
            QCOMPARE(radio->text(), caption);
    }

    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("points");
        QTest::newRow("Label1") << "Label1" << QPoint(16, 24) << "Funkcija cilja:" << 8;
        QTest::newRow("Label8") << "Label8" << QPoint(16, 40) << "F=" << 12;
        QTest::newRow("Label2") << "Label2" << QPoint(16, 72) << "Ogranicenja: (maksimalno 4)" << 8;
        QTest::newRow("Label5") << "Label5" << QPoint(16, 184) << "Pocetna tacka:" << 8;
        QTest::newRow("Label3") << "Label3" << QPoint(16, 200) << "X" << 8;
        QTest::newRow("Label4") << "Label4" << QPoint(137, 200) << "Y" << 8;
        QTest::newRow("Label6") << "Label6" << QPoint(16, 248) << "Tacnost:" << 8;
        QTest::newRow("Label7") << "Label7" << QPoint(136, 248) << "Konstanta:" << 8;
        QTest::newRow("Label9") << "Label9" << QPoint(16, 24) << "Rjesenje zadatka je:" << 8;
        // The blank at the end belongs to the caption, since the texts are compared exactly.
        QTest::newRow("Label10") << "Label10" << QPoint(16, 80) << "Izvrseno je ukupno: " << 8;
        QTest::newRow("Label11") << "Label11" << QPoint(184, 80) << "iteracija." << 8;
        QTest::newRow("Label12") << "Label12" << QPoint(16, 112)
                                 << "Prikaz postupka rjesavanja zadatka:" << 8;
        // This caption is empty because labels() does not show the form; label13IsSetWhenShown
        // checks the text that showing brings.
        QTest::newRow("Label13") << "Label13" << QPoint(16, 256) << "" << 8;
    }
    void labels() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, caption);
        QFETCH(int, points);
        AppForms app;
        auto* label = app.form1.centralWidget()->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->font().pointSize(), points);
        // Every label fits inside its group box.
        QVERIFY(label->geometry().right() < label->parentWidget()->width());
    }

    void fieldKinds() {
        AppForms app;
        QVERIFY(app.Edit("Edit2")->isReadOnly());
        QVERIFY(app.Edit("Edit7")->isReadOnly());
        QVERIFY(app.Memo("Memo2")->isReadOnly());
        // The name is passed as the message so that a failure tells which field of the loop it
        // was.
        for (const char* name : {"Edit1", "Edit3", "Edit4", "Edit5", "Edit6"})
            QVERIFY2(!app.Edit(name)->isReadOnly(), name);
        QVERIFY(!app.Memo("Memo1")->isReadOnly());
        QCOMPARE(app.Memo("Memo1")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(app.Memo("Memo2")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(app.Memo("Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(app.Memo("Memo1")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(app.Memo("Memo2")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(app.Memo("Memo2")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // A fresh form starts with "max" chosen; noviClearsTheListedFields depends on this when it
        // picks "min" as the choice that is not the default.
        QVERIFY(app.Find<QRadioButton>(app.form1, "Button1Maks")->isChecked());
        QVERIFY(!app.Find<QRadioButton>(app.form1, "Button2Min")->isChecked());
    }

    // The constraint memo shows a scroll bar exactly when its lines do not fit, so that
    // the first of five constraints is never hidden without a sign.
    void memo1ScrollBar_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bar");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("four constraints") << "X+Y<=4\nX>=1\nY>=0\nX-Y<=2" << false;
        // Five lines just fit at the forms' font; the refusal of a fifth constraint leaves
        // the compacted lines followed by the empty ones, as does Enter after the fifth.
        QTest::newRow("five constraints as refused") << "X+Y<=4\nX>=1\nY>=0\nX-Y<=2\n2X+Y<=9\n\n"
                                                     << true;
        QTest::newRow("five constraints and Enter") << "X+Y<=4\nX>=1\nY>=0\nX-Y<=2\n2X+Y<=9\n"
                                                    << true;
        QTest::newRow("one long wrapped line")
            << "X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+"
               "X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y+X+Y<=4"
            << true;
    }
    void memo1ScrollBar() {
        QFETCH(QString, text);
        QFETCH(bool, bar);
        AppForms app;
        // Whether a scroll bar is visible can only be told in a shown window, and the wrapped
        // lines depend on its real width.
        app.form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.form1));
        QPlainTextEdit* memo = app.Memo("Memo1");
        memo->setPlainText(text);
        // Moving the cursor to the end scrolls the memo as typing would, which is what pushes the
        // first constraint out of view when the lines do not fit.
        memo->moveCursor(QTextCursor::End);
        // The bar may appear or go only after further events, so the comparison is repeated until
        // it holds or the time runs out.
        QTRY_COMPARE(memo->verticalScrollBar()->isVisible(), bar);
        // The text stays as wide as the memo allows: no horizontal bar ever.
        QVERIFY(!memo->horizontalScrollBar()->isVisible());
        if (bar) {
            // The first line can be scrolled back into view.
            memo->verticalScrollBar()->setValue(0);
            // The point lies close to the upper left corner of the visible text, so block 0 there
            // means that the first constraint is back in view.
            QCOMPARE(memo->cursorForPosition(QPoint(4, 4)).blockNumber(), 0);
        }
    }

    void keyboardOrder() {
        AppForms app;
        QStringList order;
        QWidget* widget = app.Edit("Edit1");
        // The order follows the entry of a task and not the layout: the two radio buttons stand
        // above Edit1 in the box but come after Edit6.
        const QStringList wanted{"Edit1",       "Memo1",      "Edit3", "Edit4", "Edit5", "Edit6",
                                 "Button1Maks", "Button2Min", "Edit2", "Edit7", "Memo2"};
        // The focus chain is a ring. If one of the fields were missing from it, the walk would
        // come round to names it already has, and the comparison below would fail.
        while (order.size() < wanted.size()) {
            // Widgets that Tab does not stop at, such as labels and group boxes, are in the chain
            // too and are skipped. The test is on a single bit because a policy like StrongFocus
            // combines it with others.
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget->objectName();
            widget = widget->nextInFocusChain();
        }
        QCOMPARE(order, wanted);
    }

    void label13IsSetWhenShown() {
        AppForms app;
        auto* label = app.form1.centralWidget()->findChild<QLabel*>("Label13");
        QCOMPARE(label->text(), QString());
        app.form1.show();
        // The text is compared straight after show(), with no wait, so it has to be set while the
        // form is being shown and not by a later event.
        QCOMPARE(label->text(),
                 QString("NAPOMENA: U gornjem prozoru su samo\nprve dvije i zadnja iteracija."));
        QVERIFY(label->geometry().right() < label->parentWidget()->width());
        QVERIFY(label->geometry().bottom() < label->parentWidget()->height());
    }

    void menu() {
        AppForms app;
        QMenuBar* bar = app.form1.menuBar();
        QCOMPARE(bar->objectName(), QString("MainMenu1"));
        QStringList top;
        // Object name and caption are joined so that one comparison covers both. The names matter
        // as much as the captions, since the tests call Trigger with them.
        for (QAction* item : bar->actions())
            top << item->objectName() + "=" + item->text();
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        QCOMPARE(top, (QStringList{"Zadatak=&Zadatak", "Izracunaj=&Izracunaj", "Grafik=&Grafik",
                                   "OProgramu=&O programu"}));
        QMenu* zadatak = bar->actions().first()->menu();
        QVERIFY(zadatak);
        QStringList items;
        // A separator has no caption of its own to compare, so "-" takes its place and its
        // position in the menu is checked with the rest.
        for (QAction* item : zadatak->actions())
            items << item->objectName() + "=" + (item->isSeparator() ? "-" : item->text());
        QCOMPARE(
            items,
            (QStringList{"zadatakNovi=&Novi", "N2=-", "zadatakPozovi=&Pozovi...",
                         "zadatakOtvoriFolder=Otvori &folder...",
                         "zadatakOtvoriFajl=&Otvori fajl zadatka...", "N3=-",
                         "zadatakSnimi=&Snimi...", "zadatakPromijeni=P&romijeni...", "N4=-",
                         "zadatakObrisi=O&brisi...", "N5=-", "zadatakProvjeri=Provjeri mo&j rad...",
                         "zadatakVjezbaj=Vjezbaj &korak po korak...",
                         "zadatakVjezba=Zadaci za &vjezbu...",
                         "zadatakPregledaj=Pregle&daj radove...", "N1=-", "zadatakIzlaz=I&zlaz"}));
    }

    // The log's rule line of 57 hyphens stands on one line of the memo; the other long
    // lines still wrap.
    void logRuleLineIsNotWrapped() {
        AppForms app;
        app.form1.show();
        // The line counts below come from the memo's layout, which needs the width and font of the
        // shown window.
        QVERIFY(QTest::qWaitForWindowExposed(&app.form1));
        const QString rule(57, '-');
        // The second paragraph is two rules long, 114 hyphens, so it has to wrap. It shows that
        // the first stays on one line because it fits and not because wrapping is off.
        app.Memo("Memo2")->setPlainText(rule + "\n" + rule + rule);
        QTextDocument* log = app.Memo("Memo2")->document();
        QCOMPARE(log->findBlockByNumber(0).layout()->lineCount(), 1);
        QVERIFY(log->findBlockByNumber(1).layout()->lineCount() > 1);
    }

    void noviClearsTheListedFields() {
        AppForms app;
        app.form1.show();
        // Edit2 and Edit7 are read-only, but that stops only the user: setText fills them too, so
        // the test can see them being emptied.
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"})
            app.Edit(name)->setText("1");
        app.Memo("Memo1")->setPlainText("X<=1");
        app.Memo("Memo2")->setPlainText("log");
        // "min" is not the choice of a fresh form, so finding it still checked afterwards shows
        // that the command leaves the choice alone and does not reset it.
        app.Find<QRadioButton>(app.form1, "Button2Min")->setChecked(true);
        // The note is read after the form has been shown, so it is the full text and not the empty
        // caption from before.
        const QString note = app.form1.centralWidget()->findChild<QLabel*>("Label13")->text();

        app.Trigger("zadatakNovi");

        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"})
            QVERIFY2(app.Edit(name)->text().isEmpty(), name);
        QVERIFY(app.Memo("Memo1")->toPlainText().isEmpty());
        QVERIFY(app.Memo("Memo2")->toPlainText().isEmpty());
        QVERIFY(app.Find<QRadioButton>(app.form1, "Button2Min")->isChecked());
        QVERIFY(!app.Find<QRadioButton>(app.form1, "Button1Maks")->isChecked());
        QCOMPARE(app.form1.centralWidget()->findChild<QLabel*>("Label13")->text(), note);
        // No message and no dialog: the command clears the fields without asking first.
        QVERIFY(app.seam.infos.isEmpty());
        QVERIFY(app.seam.opened.isEmpty());
    }

    // An export from Grafik is noted in the status bar with the name of the file written;
    // the bar stands beneath the client area, which keeps its size.
    void exportFromGrafikIsNoted() {
        AppForms app;
        app.form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.form1));
        QTemporaryDir dir;
        TypeWorkedExample(app, "0.0001");
        // Grafik opens its window only when there is a solved run, so the solve has to come first.
        QVERIFY(app.Solve());
        app.Trigger("Grafik");
        auto* grafik = app.form1.findChild<gradijent::GrafikWindow*>();
        QVERIFY(grafik);
        // The bar is empty before the export, so the message found later can only come from the
        // export.
        QCOMPARE(app.form1.statusBar()->currentMessage(), QString());
        // The answer has no suffix. The file is written as tabela.csv, and the status bar has to
        // give that final name without its folder.
        app.seam.saveAnswer = dir.filePath("tabela");
        grafik->findChild<QPushButton*>("IzveziCsvButton")->click();
        QVERIFY(QFile::exists(dir.filePath("tabela.csv")));
        QVERIFY(app.seam.errors.isEmpty());
        QCOMPARE(app.form1.statusBar()->currentMessage(), QString("Fajl tabela.csv je snimljen."));
        // Both rectangles are in the form's coordinates, and bottom() is the last row inside the
        // client area, so a greater top means that the two do not overlap.
        QVERIFY(app.form1.statusBar()->geometry().top() >
                app.form1.centralWidget()->geometry().bottom());
        QCOMPARE(app.form1.centralWidget()->size(), QSize(516, 329));
    }

    void aboutTwice() {
        AppForms app;
        QStringList seen;
        // The first time closed with OK, the second time with the close box.
        app.seam.onExec = [&](QDialog& dialog) {
            // The name, the title and all the captions go into one string, so the two openings can
            // be compared with each other and with the expected text as a whole.
            QStringList texts{dialog.objectName(), dialog.windowTitle()};
            for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"})
                texts << dialog.findChild<QLabel*>(name)->text();
            seen << texts.join("|");
            // The text was added just above, so a size of 1 marks the first opening.
            if (seen.size() == 1)
                dialog.findChild<QPushButton*>("BitBtn1")->click();
            else
                dialog.reject();
            // Both ways of closing set the dialog's result, and it is returned here because the
            // seam's caller expects the code that running the dialog would have given.
            return dialog.result();
        };
        app.Trigger("OProgramu");
        app.Trigger("OProgramu");
        QCOMPARE(app.seam.opened.size(), 2);
        // Both openings must use the one form4, so closing it by either way has to leave it fit to
        // be opened again.
        QCOMPARE(app.seam.opened[0], static_cast<QDialog*>(&app.form4));
        QCOMPARE(app.seam.opened[1], static_cast<QDialog*>(&app.form4));
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0], seen[1]);
        QCOMPARE(seen[0], QString("Form4|O Programu|Seminarski rad iz MATEMATIKE 3:|"
                                  "Ograniceni gradijentni metod.|Autor:|Gradijent|"
                                  "projekat otvorenog koda, 2026."));
    }

    void aboutDialogBuild() {
        AppForms app;
        QCOMPARE(app.form4.pos(), QPoint(256, 162));
        QCOMPARE(app.form4.minimumSize(), app.form4.maximumSize());
        QCOMPARE(app.form4.findChild<QWidget*>("Bevel1")->geometry(), QRect(16, 24, 265, 169));
        // The version line stands inside the frame and names the project's version.
        auto* version = app.form4.findChild<QLabel*>("Label6");
        QVERIFY(version != nullptr);
        // The version macro has to be a string literal, because it is joined to "Verzija " by
        // placing the two side by side. Only the start is compared, so more text may follow the
        // version.
        QVERIFY2(version->text().startsWith(QStringLiteral("Verzija " GRADIJENT_PROJECT_VERSION)),
                 qPrintable(version->text()));
        // This is the rectangle of Bevel1 checked above; if the frame is moved or resized, both
        // have to change together.
        QVERIFY(QRect(16, 24, 265, 169).contains(version->geometry()));
        auto* image = app.form4.findChild<QLabel*>("Image1");
        QCOMPARE(image->geometry(), QRect(32, 56, 32, 32));
        QCOMPARE(image->pixmap().size(), QSize(32, 32));
        auto* ok = app.form4.findChild<QPushButton*>("BitBtn1");
        QCOMPARE(ok->geometry(), QRect(111, 216, 75, 25));
        QCOMPARE(ok->text(), QString("OK"));
        QVERIFY(!ok->icon().isNull());
        // These two are the name of the method and "Gradijent".
        QCOMPARE(app.form4.findChild<QLabel*>("Label2")->font().pointSize(), 10);
        QCOMPARE(app.form4.findChild<QLabel*>("Label4")->font().pointSize(), 10);
        // The search takes in every label of the dialog, including the version line and the
        // picture, which is a QLabel as well.
        for (QLabel* label : app.form4.findChildren<QLabel*>())
            QVERIFY2(label->geometry().right() < app.form4.width(),
                     qPrintable(label->objectName()));
    }

    void izlazEndsTheApplication() {
        AppForms app;
        app.form1.show();
        app.Edit("Edit1")->setText("X^2"); // an unsaved task is no reason to ask
        // The timer fires only once exec() is running. Triggered directly, the command would ask
        // for an end before there was a loop to end, and exec() would then go on waiting.
        QTimer::singleShot(0, &app.form1, [&app] { app.Trigger("zadatakIzlaz"); });
        // Should the command not end the loop, this ends it with another code.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
        // An ordinary quit gives 0, while the fallback timer gives 7 after five seconds, so a
        // command that does nothing fails the test and does not hang it.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(app.seam.infos.isEmpty());
        QVERIFY(app.seam.opened.isEmpty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
