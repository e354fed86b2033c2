// "&Snimi...", "&Pozovi...", "P&romijeni..." and "O&brisi..." through their dialogs, each
// test in a fresh current directory.
#include "solve_example.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Checks saving, loading, changing and deleting of tasks as a user meets them. A test triggers a
// menu command, the callback in app.seam.onExec plays the user while the dialog is open, and the
// test then compares the files, the boxes recorded by the seam and the main window. The files are
// the shared state: zad<name>.txt holds one task and imenaZad.txt lists the task files, one per
// line. They live in the current directory, which init replaces with a new one, so names are
// relative throughout. A callback has to be set before the trigger, and an index written by hand
// has to be there by then too.
QString ReadAll(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<none>");
}

// Puts the bytes on disk unchanged, with their \r\n, and closes the file when the local QFile
// goes, so a command triggered next reads it whole. QVERIFY returns only from this helper: a
// failed open marks the test as failed, but the calling test still runs on.
void WriteAll(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The task of the example of the task files, as the file of task 7 holds it.
const QString kTask7 = "brojzad\r\n7\r\nfccilja\r\n-X^2-Y^2+4X+6Y\r\nogranicenja\r\nX+Y<=3\r\n"
                       "poctacx\r\n0\r\npoctacy\r\n0\r\ntacnost\r\n0.001\r\nkonstanta\r\n10\r\n";

// Task 7 as "&Snimi..." writes it: the main window's max follows the constant.
const QString kSavedTask7 = kTask7 + "smjer\r\nmax\r\n";

// The same name means different fields in the two dialogs: Edit1 is the task's name in the save
// dialog but the objective in the chooser, where the numbers of the later fields are shifted by
// one too. An unknown name gives null.
QLineEdit* DialogEdit(QDialog& dialog, const char* name) {
    return dialog.findChild<QLineEdit*>(name);
}
QPlainTextEdit* DialogMemo(QDialog& dialog) {
    return dialog.findChild<QPlainTextEdit*>("Memo1");
}
// Button1 is the action button in both dialogs, whatever its caption says, so the tests press it
// without naming it.
QPushButton* DialogButton(QDialog& dialog, const char* name = "Button1") {
    return dialog.findChild<QPushButton*>(name);
}
// Only the chooser has this list; in the save dialog the result would be null.
QComboBox* List(QDialog& dialog) {
    return dialog.findChild<QComboBox*>("ComboBox1");
}
// Collects the items' own texts, the bare task names; the sense drawn beside a name is not part of
// them.
QStringList Items(QDialog& dialog) {
    QStringList items;
    for (int i = 0; i < List(dialog)->count(); ++i)
        items << List(dialog)->itemText(i);
    return items;
}
// The chooser's fields: objective, constraint text, start X, start Y, accuracy, constant.
QStringList ChooserFields(QDialog& dialog) {
    // This order is relied on by position: changeRefusals puts elements 2 to 5 back into Edit2 to
    // Edit5.
    return {DialogEdit(dialog, "Edit1")->text(), DialogMemo(dialog)->toPlainText(),
            DialogEdit(dialog, "Edit2")->text(), DialogEdit(dialog, "Edit3")->text(),
            DialogEdit(dialog, "Edit4")->text(), DialogEdit(dialog, "Edit5")->text()};
}

// Why a dialog's action button does not show its caption at the forms' font in the
// button's column (right of the fields, inside the dialog), or the empty text.
QString CaptionMisfit(QPushButton& button) {
    // The button has to sit directly in its dialog, since the parent is dereferenced without a
    // check and its width bounds the tests below.
    const QDialog& dialog = *qobject_cast<QDialog*>(button.parentWidget());
    if (button.font() != dialog.font())
        return "the caption is not in the dialog's font";
    QStyleOptionButton option;
    option.initFrom(&button);
    // The style's contents rectangle leaves out the frame and the padding, so the caption is
    // measured against the room it is really drawn in and not against the button's full width.
    const QRect inside =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    if (QFontMetrics(button.font()).horizontalAdvance(button.text()) > inside.width())
        return "the caption is wider than its button";
    const QRect place = button.geometry();
    // A caption may widen the button but must not move it down or change its height: top 16 and
    // height 25 are fixed, 75 is the least width.
    if (place.top() != 16 || place.height() != 25 || place.width() < 75)
        return "the button left its row";
    // The plain button covers x 224 to 298, so its centre is 261. A wider one may be off that
    // centre by one pixel from rounding, or else must end at the dialog's last pixel column, which
    // is width() - 1 because QRect::right() is itself the last column covered.
    if (std::abs(place.center().x() - QRect(224, 16, 75, 25).center().x()) > 1 &&
        place.right() != dialog.width() - 1)
        return "the button left its column";
    // The fields cover x 128 to 200 (128 + 73 - 1), so a button that starts at 202 or later leaves
    // at least one free column beside them.
    if (place.left() <= 201 || place.right() >= dialog.width())
        return "the button overlaps the fields or the dialog's edge";
    return {};
}

// Types the values that kTask7 holds, so a saved file can be compared with that text. No max or
// min is passed; the tests expect max in the file unless they choose otherwise.
void TypeTask7(AppForms& app) {
    app.TypeTask("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "10");
}

// Saves the main window's task under the name through "&Snimi...".
void SaveAs(AppForms& app, const QString& name) {
    // The name is captured by value because the callback stays in the seam after this function has
    // returned, and a later trigger could still call it.
    app.seam.onExec = [name](QDialog& dialog) {
        DialogEdit(dialog, "Edit1")->setText(name);
        DialogButton(dialog)->click();
        return 0;
    };
    app.Trigger("zadatakSnimi");
}

} // namespace

class TestStorageDialogs : public QObject {
    Q_OBJECT
  private:
    // Held by pointer so that each test's directory can be deleted in cleanup and replaced in the
    // next init; it does not live as long as the fixture.
    std::unique_ptr<QTemporaryDir> dir_;
    QString home_;

  private slots:
    // QtTest calls this before each test function and again before each data row, so no row sees
    // the files of the one before. The old directory has to be noted before the change, or cleanup
    // could not return to it.
    void init() {
        home_ = QDir::currentPath();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(dir_->path()));
    }
    // Leaves the directory first and deletes it second: some platforms refuse to remove a
    // directory that is still a process's current one.
    void cleanup() {
        QDir::setCurrent(home_);
        dir_.reset();
    }

    void saveDialogBuild() {
        AppForms app;
        QCOMPARE(app.form2.objectName(), QString("Form2"));
        QCOMPARE(app.form2.windowTitle(), QString("Snimanje zadataka..."));
        QCOMPARE(app.form2.pos(), QPoint(294, 136));
        // Equal minimum and maximum sizes mean that the dialog cannot be resized, which is what
        // lets the fixed rectangles below hold.
        QCOMPARE(app.form2.minimumSize(), app.form2.maximumSize());
        QCOMPARE(DialogButton(app.form2)->text(), QString("Snimi zadatak"));
        QCOMPARE(CaptionMisfit(*DialogButton(app.form2)), QString());
        QCOMPARE(DialogButton(app.form2, "BitBtn1")->geometry(), QRect(224, 64, 75, 25));
        QCOMPARE(DialogEdit(app.form2, "Edit1")->geometry(), QRect(128, 16, 73, 21));
        QCOMPARE(DialogMemo(app.form2)->geometry(), QRect(16, 112, 185, 89));
        QStringList order;
        QWidget* widget = DialogEdit(app.form2, "Edit1");
        // The focus chain also runs through widgets that Tab does not stop at, such as labels, so
        // the inner loop skips those without TabFocus. The chain is a ring and Edit1 itself takes
        // Tab, so the skipping ends. Nine steps give each of the nine stops once, starting from
        // the name.
        for (int i = 0; i < 9; ++i, widget = widget->nextInFocusChain()) {
            while (!(widget->focusPolicy() & Qt::TabFocus))
                widget = widget->nextInFocusChain();
            order << widget->objectName();
        }
        QCOMPARE(order, (QStringList{"Edit1", "Edit2", "Memo1", "Edit3", "Edit4", "Edit5", "Edit6",
                                     "Button1", "BitBtn1"}));
    }

    void saveCopiesTheTaskAndWritesBothFiles() {
        AppForms app;
        TypeTask7(app);
        // Two breaks make two lines, "X+Y<=3" and an empty one; the last break ends a line and
        // does not begin a third. The file therefore gets one extra \r\n.
        app.Memo("Memo1")->setPlainText("X+Y<=3\n\n"); // an empty line is kept
        // A name that survived from an earlier opening would show up as the first entry of shown.
        app.form2.findChild<QLineEdit*>("Edit1")->setText("left from last time");
        QStringList shown;
        // The fields are read before anything is typed, so shown holds just what the command
        // itself copied from the main window. Only then is the name given and the button pressed.
        app.seam.onExec = [&](QDialog& dialog) {
            shown << DialogEdit(dialog, "Edit1")->text() << DialogEdit(dialog, "Edit2")->text()
                  << DialogMemo(dialog)->toPlainText() << DialogEdit(dialog, "Edit3")->text()
                  << DialogEdit(dialog, "Edit4")->text() << DialogEdit(dialog, "Edit5")->text()
                  << DialogEdit(dialog, "Edit6")->text();
            DialogEdit(dialog, "Edit1")->setText("7");
            DialogButton(dialog)->click();
            return 0;
        };
        app.Trigger("zadatakSnimi");
        QCOMPARE(app.seam.opened, QList<QDialog*>{&app.form2});
        QCOMPARE(shown, (QStringList{"", "-X^2-Y^2+4X+6Y", "X+Y<=3\n\n", "0", "0", "0.001", "10"}));
        QVERIFY(app.seam.infos.isEmpty());
        QVERIFY(app.seam.errors.isEmpty());
        QString withEmptyLine = kTask7;
        // The constraint line occurs once in the text, so the replacement adds exactly one empty
        // line after it.
        withEmptyLine.replace("X+Y<=3\r\n", "X+Y<=3\r\n\r\n");
        // The main window's max goes with the task, after the constant.
        QCOMPARE(ReadAll("zad7.txt"), withEmptyLine + "smjer\r\nmax\r\n");
        QCOMPARE(ReadAll("imenaZad.txt"), QString("zad7.txt\r\n"));
    }

    // min saved is min loaded: the sense goes through the file, whatever is chosen between.
    void savedMinLoadsAsMin() {
        AppForms app;
        TypeTask7(app);
        app.form1.findChild<QRadioButton*>("Button2Min")->setChecked(true);
        SaveAs(app, "7");
        QCOMPARE(ReadAll("zad7.txt"), kTask7 + "smjer\r\nmin\r\n");
        // Turned to max after the save, so that the min checked at the end can only have come from
        // the file.
        app.form1.findChild<QRadioButton*>("Button1Maks")->setChecked(true);
        app.seam.onExec = [](QDialog& dialog) {
            // Choosing the item reads the task into the dialog; the button then takes it over into
            // the main window.
            List(dialog)->setCurrentIndex(0);
            DialogButton(dialog)->click();
            return 0;
        };
        app.Trigger("zadatakPozovi");
        QVERIFY(app.form1.findChild<QRadioButton*>("Button2Min")->isChecked());
    }

    void saveRefusals_data() {
        QTest::addColumn<QString>("field"); // the dialog field emptied, or the name typed
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString empty = "Unesite parametre zadatka!";
        QTest::newRow("empty name") << ""
                                    << "" << empty;
        // The rows that empty a field use the free name 8, so the refusal cannot be the one for a
        // taken name. Each row has a single thing wrong.
        QTest::newRow("empty objective") << "Edit2"
                                         << "8" << empty;
        QTest::newRow("empty constraints") << "Memo1"
                                           << "8" << empty;
        QTest::newRow("empty start X") << "Edit3"
                                       << "8" << empty;
        QTest::newRow("empty start Y") << "Edit4"
                                       << "8" << empty;
        QTest::newRow("empty accuracy") << "Edit5"
                                        << "8" << empty;
        QTest::newRow("empty constant") << "Edit6"
                                        << "8" << empty;
        // The name 7 is taken because the test saves it once before trying the row.
        QTest::newRow("duplicate name") << ""
                                        << "7"
                                        << "Vec postoji zadatak sa ovim imenom!";
        const QString unsafe =
            "Ime zadatka ne smije sadrzavati znakove / i \\ ni kontrolne znakove!";
        // Put between "zad" and ".txt", this name would give the path zad../8.txt, which is no
        // longer a file of the current directory.
        QTest::newRow("slash in the name") << ""
                                           << "../8" << unsafe;
        QTest::newRow("backslash in the name") << ""
                                               << "a\\8" << unsafe;
        // The tab stands at the end of the name, so a dialog that trimmed the name before checking
        // it would save the task as 8 and fail this row.
        QTest::newRow("control character in the name") << ""
                                                       << "8\t" << unsafe;
    }
    void saveRefusals() {
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(QString, message);
        AppForms app;
        TypeTask7(app);
        // A good save first gives the refusal something to spoil: the index, the directory listing
        // and the task file are compared with their state after this save.
        SaveAs(app, "7");
        const QString index = ReadAll("imenaZad.txt");
        const QStringList files = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        app.seam.onExec = [&](QDialog& dialog) {
            DialogEdit(dialog, "Edit1")->setText(name);
            if (field == "Memo1")
                DialogMemo(dialog)->clear();
            else if (!field.isEmpty())
                DialogEdit(dialog, qPrintable(field))->clear();
            DialogButton(dialog)->click();
            return 0;
        };
        app.Trigger("zadatakSnimi");
        QCOMPARE(app.seam.infos, QStringList{message});
        QCOMPARE(ReadAll("imenaZad.txt"), index);
        // Comparing the whole listing also catches a file written under an unexpected name, which
        // a check of single names would miss.
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
        QCOMPARE(ReadAll("zad7.txt"), kSavedTask7);
    }

    // A memo of nothing but a line break is not empty: its one empty line is stored.
    void memoOfALineBreakIsSaved() {
        AppForms app;
        TypeTask7(app);
        app.seam.onExec = [](QDialog& dialog) {
            DialogEdit(dialog, "Edit1")->setText("n");
            // The single break stands for one empty line, so the file has an empty line between
            // "ogranicenja" and "poctacx". Emptiness has to be judged on the memo's text before it
            // is split or trimmed.
            DialogMemo(dialog)->setPlainText("\n");
            DialogButton(dialog)->click();
            return 0;
        };
        app.Trigger("zadatakSnimi");
        QVERIFY(app.seam.infos.isEmpty());
        QVERIFY(ReadAll("zadn.txt").contains("ogranicenja\r\n\r\npoctacx\r\n"));
    }

    // Pressed twice in one opening: saved once, then refused.
    void secondSaveOfTheSameNameIsRefused() {
        AppForms app;
        TypeTask7(app);
        app.seam.onExec = [](QDialog& dialog) {
            DialogEdit(dialog, "Edit1")->setText("7");
            DialogButton(dialog)->click();
            // The objective differs at the second press, so an overwritten file would hold X and
            // fail the comparison below.
            DialogEdit(dialog, "Edit2")->setText("X");
            DialogButton(dialog)->click();
            return 0;
        };
        app.Trigger("zadatakSnimi");
        QCOMPARE(app.seam.infos, QStringList{"Vec postoji zadatak sa ovim imenom!"});
        QCOMPARE(ReadAll("zad7.txt"), kSavedTask7);
    }

    void unreadableIndexIsNotReplaced() {
        AppForms app;
        TypeTask7(app);
        // A directory under the index's name exists but cannot be read as a file. That sets this
        // case apart from a missing index, with which a first save succeeds and starts a new one.
        QVERIFY(QDir().mkdir("imenaZad.txt"));
        SaveAs(app, "7");
        QCOMPARE(app.seam.infos,
                 QStringList{"Fajl imenaZad.txt nije moguce procitati!\nZadatak nije snimljen."});
        // The task file must not be left behind either: without a line in the index no list would
        // offer it.
        QVERIFY(!QFile::exists("zad7.txt"));
    }

    // A task file that cannot be written ends the command with the error box; the index
    // is not touched.
    void unwritableTaskFileShowsTheErrorBox() {
        AppForms app;
        TypeTask7(app);
        SaveAs(app, "7");
        // A directory in the place of the task file makes opening it for writing fail, while the
        // index stays readable and writable. The failure thus comes from the task file alone.
        QVERIFY(QDir().mkdir("zad9.txt"));
        SaveAs(app, "9");
        QCOMPARE(app.seam.errors, QStringList{"Fajl zad9.txt nije moguce snimiti."});
        QVERIFY(app.seam.infos.isEmpty());
        // A line for zad9.txt here would list a task that was never stored, so the index may be
        // extended only after the task file is written.
        QCOMPARE(ReadAll("imenaZad.txt"), QString("zad7.txt\r\n"));
    }

    // The three commands share one dialog, form3, and differ in its caption and in the action
    // button's text, so each opening has to set both anew.
    void chooserModes_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("button");
        QTest::newRow("load") << "zadatakPozovi"
                              << "Ucitavanje snimljenih zadataka..."
                              << "Ucitaj";
        QTest::newRow("change") << "zadatakPromijeni"
                                << "Promjena snimljenih zadataka..."
                                << "Snimi promjene";
        QTest::newRow("delete") << "zadatakObrisi"
                                << "Brisanje snimljenih zadataka..."
                                << "Obrisi";
    }
    void chooserModes() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, button);
        AppForms app;
        WriteAll("zad7.txt", kTask7.toUtf8());
        // The empty line in the middle must stay as an item of its own, or the items and the index
        // lines would no longer match by position. From "zad1.5.txt" only the "zad" in front and
        // the last ".txt" go, which leaves 1.5.
        WriteAll("imenaZad.txt", "zad7.txt\r\n\r\nzad1.5.txt\r\n");
        // What the last opening left must not show through.
        DialogEdit(app.form3, "Edit1")->setText("old");
        QStringList seen;
        // Stays as it is if the dialog never opens, so a callback that is not called fails the
        // test.
        QString misfit = "not opened";
        app.seam.onExec = [&](QDialog& dialog) {
            misfit = CaptionMisfit(*DialogButton(dialog));
            seen << dialog.windowTitle() << DialogButton(dialog)->text()
                 << QString::number(List(dialog)->currentIndex()) << Items(dialog).join("|")
                 << ChooserFields(dialog).join("");
            return 0;
        };
        app.Trigger(qPrintable(item));
        QCOMPARE(app.seam.opened, QList<QDialog*>{&app.form3});
        // The -1 means that no task is chosen on opening, and "7||1.5" is the three items joined,
        // with the empty one between the bars.
        QCOMPARE(seen, (QStringList{caption, button, "-1", "7||1.5", ""}));
        QCOMPARE(misfit, QString());
        QVERIFY(app.seam.infos.isEmpty());
        QCOMPARE(app.form3.pos(), QPoint(299, 131));
    }

    // The drop-down list shows every name whole, however long, and the box tells the
    // chosen one whole in its tooltip.
    void chooserListShowsWholeNames() {
        AppForms app;
        const QString name = "2024-zadaca-treca-grupa-B";
        WriteAll("zad" + name + ".txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", ("zad7.txt\r\nzad" + name + ".txt\r\n").toUtf8());
        // With these starting values the check room > needed + 4 fails if the callback returns
        // early because the popup never appeared.
        int room = -1;
        int needed = 0;
        QString tip;
        app.seam.onExec = [&](QDialog& dialog) {
            dialog.show();
            QComboBox* list = List(dialog);
            list->showPopup();
            QAbstractItemView* view = list->view();
            // The popup laid out and on screen, however long that takes.
            if (!QTest::qWaitForWindowExposed(view->window()))
                return 0;
            // Row 1 is the long name; row 0 is the short 7. The rectangle is only meaningful once
            // the popup has been laid out, hence the wait before it.
            const QRect item = view->visualRect(list->model()->index(1, 0));
            // An item can be wider than the part of the list on view, so the smaller of the two
            // widths is the room the name really has.
            room = std::min(item.width(), view->viewport()->width());
            needed = view->fontMetrics().horizontalAdvance(name);
            list->hidePopup();
            // The tooltip follows the choice, so it is read only after the long name was chosen.
            list->setCurrentIndex(1);
            tip = list->toolTip();
            return 0;
        };
        app.Trigger("zadatakPozovi");
        // The 4 pixels are slack beyond the bare text width, so a name that just touches the edge
        // does not count as whole.
        QVERIFY2(room > needed + 4, qPrintable(QString("%1 %2").arg(room).arg(needed)));
        QCOMPARE(tip, name);
    }

    // Each name of the list has its file's sense beside it; a file without the sense lines
    // (or one that cannot be read) shows the bare name, and the item's own text stays the
    // name, so loading reads the file the name gives.
    void chooserListShowsTheSense() {
        AppForms app;
        WriteAll("zadmaks.txt", kSavedTask7.toUtf8());
        WriteAll("zadmin.txt", (kTask7 + "smjer\r\nmin\r\n").toUtf8());
        WriteAll("zadstari.txt", kTask7.toUtf8());
        // zadnema.txt is listed but never written: the list has to show its name without a sense
        // and without a message.
        WriteAll("imenaZad.txt", "zadmaks.txt\r\nzadmin.txt\r\nzadstari.txt\r\nzadnema.txt\r\n");
        QStringList labels;
        QStringList texts;
        int maxWidth = 0;
        int bareWidth = 0;
        app.seam.onExec = [&](QDialog& dialog) {
            QComboBox* box = List(dialog);
            for (int i = 0; i < box->count(); ++i) {
                // The label with the sense and the item's text are read separately, because the
                // names of the files are built from the text: "min   min" as a text would lead to
                // a file that does not exist.
                labels << gradijent::ChooserItemLabel(*box, i);
                texts << box->itemText(i);
            }
            // The list is drawn with the sense: the item is wider than its name alone.
            maxWidth = box->view()->sizeHintForIndex(box->model()->index(0, 0)).width();
            // Row 2 is "stari", whose file has no sense lines, so its width is that of a name
            // alone.
            bareWidth = box->view()->sizeHintForIndex(box->model()->index(2, 0)).width();
            // Row 1 is "min". Its file can only be found by the bare name, and the objective
            // compared at the end shows that it was read.
            box->setCurrentIndex(1);
            return 0;
        };
        app.Trigger("zadatakPozovi");
        QCOMPARE(labels, (QStringList{"maks   max", "min   min", "stari", "nema"}));
        QCOMPARE(texts, (QStringList{"maks", "min", "stari", "nema"}));
        QVERIFY2(maxWidth > bareWidth, qPrintable(QString("%1 %2").arg(maxWidth).arg(bareWidth)));
        QCOMPARE(DialogEdit(app.form3, "Edit1")->text(), QString("-X^2-Y^2+4X+6Y"));
    }

    // A short caption after a long one gives the button back its own size.
    void chooserButtonAfterAWiderMode() {
        AppForms app;
        // The openings alone are of interest here; the callback does nothing with the dialog.
        app.seam.onExec = [](QDialog&) { return 0; };
        app.Trigger("zadatakPromijeni");
        // "Snimi promjene" needs more than 75 pixels. Without this check the next one could pass
        // on a button that never grew.
        QVERIFY(DialogButton(app.form3)->width() > 75);
        app.Trigger("zadatakPozovi");
        QCOMPARE(DialogButton(app.form3)->geometry(), QRect(224, 16, 75, 25));
    }

    // The list drops as wide as its longest name, the box keeps its size.
    void dropDownShowsWholeNames_data() {
        QTest::addColumn<QString>("index");
        QTest::newRow("short names") << "zad7.txt\r\nzad1.5.txt\r\n";
        QTest::newRow("a long name") << "zad7.txt\r\nzad1234567890.12345678.txt\r\n";
        // Twenty names are more than the list shows at once, so a vertical scroll bar may take its
        // width from the items, and the list has to allow for it.
        QTest::newRow("more names than the list shows")
            << QString("zad123456789012345.txt\r\n").repeated(20);
    }
    void dropDownShowsWholeNames() {
        QFETCH(QString, index);
        AppForms app;
        WriteAll("imenaZad.txt", index.toUtf8());
        int listWidth = 0;
        int widest = 0;
        bool listFits = false;
        app.seam.onExec = [&](QDialog& dialog) {
            QComboBox* box = List(dialog);
            // Measured in the font of the list and not of the box, since it is the list that has
            // to hold the names.
            for (int i = 0; i < box->count(); ++i)
                widest = std::max(widest,
                                  box->view()->fontMetrics().horizontalAdvance(box->itemText(i)));
            box->showPopup();
            QAbstractItemView* list = box->view();
            // Taken while the popup is open, as its geometry belongs to that showing. The viewport
            // checked after it leaves out the frame and a scroll bar, which the window's width
            // includes.
            listWidth = list->window()->width();
            // Every item is drawn whole within the visible part of the list.
            listFits = list->viewport()->width() >= widest;
            box->hidePopup();
            return 0;
        };
        app.Trigger("zadatakPozovi");
        QVERIFY2(listFits,
                 qPrintable(QString("list %1, widest name %2").arg(listWidth).arg(widest)));
        // 73 is the width of the box: short names must not make the list narrower than that. The
        // box's own rectangle stays as it was, however wide the list drops.
        QVERIFY(listWidth >= 73);
        QCOMPARE(List(app.form3)->geometry(), QRect(128, 16, 73, 21));
    }

    void chooserWithoutIndex() {
        AppForms app;
        // The marker would remain if the missing index kept the dialog from opening; the command
        // is expected to tell the user and then still open with no items.
        QStringList items{"not opened"};
        app.seam.onExec = [&](QDialog& dialog) {
            items = Items(dialog);
            return 0;
        };
        app.Trigger("zadatakPozovi");
        QCOMPARE(app.seam.infos, QStringList{"Nema snimljenih zadataka!"});
        QCOMPARE(items, QStringList{});
    }

    void choosingShowsTheTask_data() {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("messages");
        // Every stored constraint line is shown with a break after it, so the one line of task 7
        // reads "X+Y<=3\n" in the memo.
        const QStringList task7{"-X^2-Y^2+4X+6Y", "X+Y<=3\n", "0", "0", "0.001", "10"};
        const QStringList none{"", "", "", "", "", ""};
        QTest::newRow("stored task") << QByteArray("zad7.txt\r\n") << 0 << task7 << QStringList{};
        QTest::newRow("name with a point is whole")
            << QByteArray("zad1.5.txt\r\n") << 0 << task7 << QStringList{};
        // The empty line is item 0 and can be chosen like any other. It names no task, so unlike a
        // missing file it brings up no message.
        QTest::newRow("empty index line loads nothing")
            << QByteArray("\r\nzad7.txt\r\n") << 0 << none << QStringList{};
        QTest::newRow("missing file") << QByteArray("zad3.txt\r\n") << 0 << none
                                      << QStringList{"Ne postoji odabrani zadatak!"};
        QTest::newRow("broken file") << QByteArray("zadbroken.txt\r\n") << 0 << none
                                     << QStringList{"Zadatak nije ispravno snimljen!"};
        // The file zad../7.txt exists, but a name that leaves the directory is never read.
        QTest::newRow("unsafe name") << QByteArray("zad../7.txt\r\n") << 0 << none
                                     << QStringList{"Ne postoji odabrani zadatak!"};
    }
    void choosingShowsTheTask() {
        QFETCH(QByteArray, index);
        QFETCH(int, chosen);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, messages);
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("zad1.5.txt", kTask7.toUtf8());
        // The file ends right after the heading "ogranicenja", with no constraints, start point,
        // accuracy or constant. Nothing of it may be shown, not even the objective that was
        // readable.
        WriteAll("zadbroken.txt", "brojzad\r\nbroken\r\nfccilja\r\nX\r\nogranicenja\r\n");
        // For the name "../7" the path becomes zad../7.txt. With a directory "zad.." that file
        // really exists, so the message has to come from checking the name and not from a failed
        // read.
        QVERIFY(QDir().mkdir("zad.."));
        WriteAll("zad../7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", index);
        AppForms app;
        QStringList shown;
        app.seam.onExec = [&](QDialog& dialog) {
            // The task is loaded within this call, by the change of the list's index, so the
            // fields can be read on the next line.
            List(dialog)->setCurrentIndex(chosen);
            shown = ChooserFields(dialog);
            return 0;
        };
        app.Trigger("zadatakPozovi");
        QCOMPARE(shown, fields);
        QCOMPARE(app.seam.infos, messages);
    }

    // Typing into the list's field chooses no task: the fields empty and nothing loads.
    void typingChoosesNothing() {
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", "zad7.txt\r\n");
        AppForms app;
        QStringList shown;
        app.seam.onExec = [&](QDialog& dialog) {
            // Chosen first so that the fields are filled; otherwise their being empty after the
            // key press would prove nothing.
            List(dialog)->setCurrentIndex(0);
            QTest::keyClicks(List(dialog)->lineEdit(), "x");
            shown = ChooserFields(dialog);
            DialogButton(dialog)->click(); // "Ucitaj" with nothing chosen
            return 0;
        };
        app.Edit("Edit6")->setText("5");
        app.Trigger("zadatakPozovi");
        QCOMPARE(shown.join(""), QString());
        QVERIFY(app.seam.infos.isEmpty());
        // The main window's constant held 5 before the command and ends empty like the dialog's
        // fields, with no box shown. Pressing "Ucitaj" without a choice is therefore not refused.
        QCOMPARE(app.Edit("Edit6")->text(), QString());
    }

    void loadFillsTheMainWindowAndEmptiesItsResults() {
        AppForms app;
        // A solved task puts values into the log and the result fields, which the load then has to
        // empty.
        TypeWorkedExample(app);
        QVERIFY(app.Solve());
        QCOMPARE(app.Edit("Edit7")->text(), QString("1"));
        // This file has no "smjer" lines, so the load has no sense to set, and the min in force
        // before it has to remain.
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", "zad7.txt\r\n");
        app.seam.onExec = [](QDialog& dialog) {
            List(dialog)->setCurrentIndex(0);
            // What the dialog shows is what loads: a line typed on the memo's last line.
            DialogMemo(dialog)->moveCursor(QTextCursor::End);
            // The memo holds "X+Y<=3\n", so its end is the start of an empty last line, and the
            // typed text becomes a second constraint instead of growing the first. The main window
            // receives "X+Y<=3\nX>=0\n".
            DialogMemo(dialog)->insertPlainText("X>=0");
            DialogButton(dialog)->click();
            return 0;
        };
        app.Trigger("zadatakPozovi");
        QCOMPARE(app.Edit("Edit1")->text(), QString("-X^2-Y^2+4X+6Y"));
        QCOMPARE(app.Memo("Memo1")->toPlainText(), QString("X+Y<=3\nX>=0\n"));
        QCOMPARE(app.Edit("Edit3")->text(), QString("0"));
        QCOMPARE(app.Edit("Edit4")->text(), QString("0"));
        QCOMPARE(app.Edit("Edit5")->text(), QString("0.001"));
        QCOMPARE(app.Edit("Edit6")->text(), QString("10"));
        QCOMPARE(app.Memo("Memo2")->toPlainText(), QString());
        QCOMPARE(app.Edit("Edit2")->text(), QString());
        QCOMPARE(app.Edit("Edit7")->text(), QString());
        // The choice between max and min is not stored and stays as it was.
        QVERIFY(app.form1.findChild<QRadioButton*>("Button2Min")->isChecked());
        QVERIFY(app.seam.infos.isEmpty());
    }

    // A file that holds its sense sets max or min on load, whatever was chosen before.
    void loadSetsTheStoredSense() {
        for (const char* sense : {"max", "min"}) {
            AppForms app;
            // The opposite button is checked first: for "max" that is min and for "min" it is max.
            // The final check can only pass if the load switched it.
            app.form1
                .findChild<QRadioButton*>(QString(sense) == "max" ? "Button2Min" : "Button1Maks")
                ->setChecked(true);
            WriteAll("zad7.txt", (kTask7 + "smjer\r\n" + sense + "\r\n").toUtf8());
            WriteAll("imenaZad.txt", "zad7.txt\r\n");
            app.seam.onExec = [](QDialog& dialog) {
                List(dialog)->setCurrentIndex(0);
                DialogButton(dialog)->click();
                return 0;
            };
            app.Trigger("zadatakPozovi");
            QCOMPARE(app.Edit("Edit1")->text(), QString("-X^2-Y^2+4X+6Y"));
            const char* checked = QString(sense) == "max" ? "Button1Maks" : "Button2Min";
            QVERIFY2(app.form1.findChild<QRadioButton*>(checked)->isChecked(), sense);
            QVERIFY(app.seam.infos.isEmpty());
        }
    }

    void changeRewritesTheChosenTask() {
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", "zad7.txt\r\n");
        AppForms app;
        app.seam.onExec = [](QDialog& dialog) {
            List(dialog)->setCurrentIndex(0);
            // The blanks round the objective are stored as typed, while the constraint lines below
            // are trimmed and their empty line is dropped.
            DialogEdit(dialog, "Edit1")->setText(" X+Y ");
            DialogMemo(dialog)->setPlainText("X<=1\n\n  Y<=2 \n");
            DialogButton(dialog)->click();
            return 0;
        };
        app.Trigger("zadatakPromijeni");
        QVERIFY(app.seam.infos.isEmpty());
        // "X<=1\n\n  Y<=2 \n" is stored as two lines, unlike in the save dialog, where an empty
        // line is kept. The name after "brojzad" stays 7, and no "smjer" lines are added to a file
        // that had none.
        QCOMPARE(
            ReadAll("zad7.txt"),
            QString("brojzad\r\n7\r\nfccilja\r\n X+Y \r\nogranicenja\r\nX<=1\r\nY<=2\r\n"
                    "poctacx\r\n0\r\npoctacy\r\n0\r\ntacnost\r\n0.001\r\nkonstanta\r\n10\r\n"));
        QCOMPARE(ReadAll("imenaZad.txt"), QString("zad7.txt\r\n"));
    }

    void changeRefusals_data() {
        QTest::addColumn<bool>("choose");
        // Names the field to empty; in the rows with no choice, "all" means that the fields are
        // left empty as the typing made them.
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        const QString empty = "Ne smije biti praznih polja!";
        QTest::newRow("empty objective") << true << "Edit1" << empty;
        QTest::newRow("empty constraints") << true << "Memo1" << empty;
        QTest::newRow("empty start X") << true << "Edit2" << empty;
        QTest::newRow("empty start Y") << true << "Edit3" << empty;
        QTest::newRow("empty accuracy") << true << "Edit4" << empty;
        QTest::newRow("empty constant") << true << "Edit5" << empty;
        QTest::newRow("nothing chosen") << false << ""
                                        << "Ni jedan zadatak nije odabran!";
        // With nothing chosen the fields are empty, and that is what is reported.
        QTest::newRow("nothing chosen and empty fields") << false << "all" << empty;
    }
    void changeRefusals() {
        QFETCH(bool, choose);
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", "zad7.txt\r\n");
        AppForms app;
        app.seam.onExec = [&](QDialog& dialog) {
            // Also done for the rows that end with no choice, since it supplies the valid values
            // that are later put back by hand.
            List(dialog)->setCurrentIndex(0);
            if (!choose) { // fields filled by hand, then the choice undone by typing
                const QStringList filled = ChooserFields(dialog);
                // A key press in the list's field undoes the choice and empties all six fields, so
                // the values have to be read before it.
                QTest::keyClicks(List(dialog)->lineEdit(), "7");
                if (emptied != "all") {
                    // With every field filled again, the missing choice is the only thing left to
                    // refuse. In the "all" row both faults are present, and the empty fields are
                    // reported first.
                    DialogEdit(dialog, "Edit1")->setText(filled[0]);
                    DialogMemo(dialog)->setPlainText(filled[1]);
                    for (int i = 2; i < 6; ++i)
                        DialogEdit(dialog, qPrintable(QString("Edit%1").arg(i)))
                            ->setText(filled[i]);
                }
            } else if (emptied == "Memo1") {
                DialogMemo(dialog)->clear();
            } else {
                DialogEdit(dialog, qPrintable(emptied))->clear();
            }
            DialogButton(dialog)->click();
            return 0;
        };
        app.Trigger("zadatakPromijeni");
        QCOMPARE(app.seam.infos, QStringList{message});
        QCOMPARE(ReadAll("zad7.txt"), kTask7);
    }

    void deleteRemovesTheTaskFromFileIndexAndList() {
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("zad8.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", "zad7.txt\r\nzad8.txt\r\n");
        AppForms app;
        QStringList after;
        app.seam.onExec = [&](QDialog& dialog) {
            List(dialog)->setCurrentIndex(0);
            // The delete asks for confirmation, which the seam answers with yes here, as no answer
            // was set by the test.
            DialogButton(dialog)->click();
            after << Items(dialog).join("|") << QString::number(List(dialog)->currentIndex())
                  << ChooserFields(dialog).join("");
            // Then the other one: the index keeps no line, but stays.
            List(dialog)->setCurrentIndex(0);
            // Index 0 is now task 8, as the first delete moved it up in the list.
            DialogButton(dialog)->click();
            after << Items(dialog).join("|");
            return 0;
        };
        app.Trigger("zadatakObrisi");
        QVERIFY(app.seam.infos.isEmpty());
        // After the first delete "8" is left, no item is chosen and the fields are cleared, so the
        // dialog does not go on showing a task that no longer exists.
        QCOMPARE(after, (QStringList{"8", "-1", "", ""}));
        QVERIFY(!QFile::exists("zad7.txt"));
        QVERIFY(!QFile::exists("zad8.txt"));
        QVERIFY(QFile::exists("imenaZad.txt"));
        QCOMPARE(ReadAll("imenaZad.txt"), QString());
        // The next opening shows an empty list and no message.
        app.seam.onExec = {};
        app.Trigger("zadatakPozovi");
        // An index without lines is not the same as a missing one, for which chooserWithoutIndex
        // expects "Nema snimljenih zadataka!".
        QVERIFY(app.seam.infos.isEmpty());
        QCOMPARE(List(app.form3)->count(), 0);
    }

    // A save, a change and a delete that did their work say so in the main window's status
    // bar; one refused or declined leaves the bar as it was.
    void statusNoteOfEachCommand_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name"); // typed in the save dialog
        QTest::addColumn<bool>("answer");  // to "Da li zelite obrisati ..."
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("save") << "zadatakSnimi"
                              << "9" << true << "Zadatak 9 je snimljen." << QStringList{};
        // The test stores task 7 beforehand, so this save is refused and must not leave a note in
        // the status bar.
        QTest::newRow("save of a taken name")
            << "zadatakSnimi"
            << "7" << true << "" << QStringList{"Vec postoji zadatak sa ovim imenom!"};
        QTest::newRow("change") << "zadatakPromijeni"
                                << "" << true << "Promjene zadatka 7 su snimljene."
                                << QStringList{};
        QTest::newRow("delete") << "zadatakObrisi"
                                << "" << true << "Zadatak 7 je obrisan." << QStringList{};
        QTest::newRow("delete declined") << "zadatakObrisi"
                                         << "" << false << "" << QStringList{};
    }
    void statusNoteOfEachCommand() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(bool, answer);
        QFETCH(QString, note);
        QFETCH(QStringList, boxes);
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", "zad7.txt\r\n");
        AppForms app;
        TypeTask7(app);
        app.seam.answer = answer;
        app.seam.onExec = [&](QDialog& dialog) {
            // The two dialogs need different steps before the same button: in form2 the name is
            // typed, in the chooser the only task is chosen.
            if (&dialog == &app.form2)
                DialogEdit(dialog, "Edit1")->setText(name);
            else
                List(dialog)->setCurrentIndex(0);
            DialogButton(dialog)->click();
            return 0;
        };
        // Checked before the command, so that in the refused and declined rows an unchanged bar
        // means that no note was written.
        QCOMPARE(app.form1.statusBar()->currentMessage(), QString());
        app.Trigger(qPrintable(item));
        QCOMPARE(app.form1.statusBar()->currentMessage(), note);
        QCOMPARE(app.seam.infos, boxes);
        QVERIFY(app.seam.errors.isEmpty());
    }

    // "Obrisi" asks first; "Ne" leaves the task, its file and the list as they were.
    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Ne") << false;
        QTest::newRow("Da") << true;
    }
    void deleteAsksFirst() {
        QFETCH(bool, answer);
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", "zad7.txt\r\n");
        AppForms app;
        app.seam.answer = answer;
        int items = -1;
        app.seam.onExec = [&](QDialog& dialog) {
            List(dialog)->setCurrentIndex(0);
            DialogButton(dialog)->click();
            items = List(dialog)->count();
            return 0;
        };
        app.Trigger("zadatakObrisi");
        // The question comes exactly once and names the task, whichever way it is answered.
        QCOMPARE(app.seam.questions, QStringList{"Da li zelite obrisati zadatak 7?"});
        QVERIFY(app.seam.infos.isEmpty());
        // The file, the list and the index have to agree: with "Da" the task is gone from all
        // three, with "Ne" it is still in each of them.
        QCOMPARE(QFile::exists("zad7.txt"), !answer);
        QCOMPARE(items, answer ? 0 : 1);
        QCOMPARE(ReadAll("imenaZad.txt"), answer ? QString() : QString("zad7.txt\r\n"));
    }

    // The index is read afresh: an empty line and a name with a point survive the delete
    // of another task.
    void deleteKeepsTheOtherIndexLines() {
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", "\r\nzad1.5.txt\r\nzad7.txt\r\n");
        AppForms app;
        app.seam.onExec = [](QDialog& dialog) {
            // The empty line is item 0 and 1.5 is item 1, so task 7 is item 2.
            List(dialog)->setCurrentIndex(2);
            DialogButton(dialog)->click();
            return 0;
        };
        app.Trigger("zadatakObrisi");
        QVERIFY(app.seam.infos.isEmpty());
        QCOMPARE(ReadAll("imenaZad.txt"), QString("\r\nzad1.5.txt\r\n"));
    }

    void deleteRefusals_data() {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<int>("chosen");
        QTest::newRow("nothing chosen") << QByteArray("zad7.txt\r\n") << -1;
        // The file zad../7.txt is created by the test, so a delete that did not check the name
        // would remove a file outside the current directory.
        QTest::newRow("unsafe name") << QByteArray("zad../7.txt\r\nzad7.txt\r\n") << 0;
    }
    void deleteRefusals() {
        QFETCH(QByteArray, index);
        QFETCH(int, chosen);
        WriteAll("zad7.txt", kTask7.toUtf8());
        QVERIFY(QDir().mkdir("zad.."));
        WriteAll("zad../7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", index);
        AppForms app;
        int items = -1;
        app.seam.onExec = [&](QDialog& dialog) {
            List(dialog)->setCurrentIndex(chosen);
            // Choosing the unsafe name already brings up its own message, as choosingShowsTheTask
            // checks, and that would be counted with the refusal of the delete.
            app.seam.infos.clear(); // only the delete's own message counts here
            DialogButton(dialog)->click();
            items = List(dialog)->count();
            return 0;
        };
        app.Trigger("zadatakObrisi");
        QCOMPARE(app.seam.infos, QStringList{"Izaberite zadatak koji zelite obrisati!"});
        // The items are as many as the index lines: one line in the row with nothing chosen (2 -
        // 1), two in the row with the unsafe name (2 - 0).
        QCOMPARE(items, 2 - (chosen < 0 ? 1 : 0));
        QCOMPARE(ReadAll("imenaZad.txt"), QString::fromUtf8(index));
        QVERIFY(QFile::exists("zad7.txt"));
        QVERIFY(QFile::exists("zad../7.txt"));
    }

    // A name listed without its file (a file removed by hand) is taken out of the index.
    void deleteOfAListedTaskWithoutItsFile() {
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", "zad3.txt\r\nzad7.txt\r\n");
        AppForms app;
        QStringList items;
        app.seam.onExec = [&](QDialog& dialog) {
            // The choice stands although the file is missing: the message does not undo it, and
            // the delete below depends on that.
            List(dialog)->setCurrentIndex(0);
            app.seam.infos.clear(); // choosing the task reports its missing file
            DialogButton(dialog)->click();
            items = Items(dialog);
            return 0;
        };
        app.Trigger("zadatakObrisi");
        // A file that is already gone is no failure of the delete, so nothing is reported and only
        // the index line and the item have to go.
        QVERIFY(app.seam.infos.isEmpty());
        QCOMPARE(items, QStringList{"7"});
        QCOMPARE(ReadAll("imenaZad.txt"), QString("zad7.txt\r\n"));
        QVERIFY(QFile::exists("zad7.txt"));
    }

    void deleteWithTheIndexGone() {
        WriteAll("zad7.txt", kTask7.toUtf8());
        WriteAll("imenaZad.txt", "zad7.txt\r\n");
        AppForms app;
        int items = -1;
        app.seam.onExec = [&](QDialog& dialog) {
            List(dialog)->setCurrentIndex(0);
            // Removed after the list was filled from it, so the dialog still offers task 7 while
            // the delete finds no index to rewrite.
            QFile::remove("imenaZad.txt");
            DialogButton(dialog)->click();
            items = List(dialog)->count();
            return 0;
        };
        app.Trigger("zadatakObrisi");
        QCOMPARE(app.seam.infos, QStringList{"Ili nema snimljenih zadataka ili je fajl "
                                             "\"imenaZad.txt\" obrisan!"});
        // The missing index is reported but does not stop the delete: the task's file and its item
        // in the list go all the same.
        QVERIFY(!QFile::exists("zad7.txt"));
        QCOMPARE(items, 0);
    }
};

// Supplies main with a QApplication, which the widgets need, and runs the slots of the class. The
// moc file has to be included after the class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestStorageDialogs)
#include "test_storage_dialogs.moc"
