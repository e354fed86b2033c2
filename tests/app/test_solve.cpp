// "&Izracunaj" through the menu: intake in the window, the log and the result fields,
// refusals, faults and the cancel of a long solve.
#include "solve_example.hpp"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <chrono>

namespace {

// A clock on which every reading is a second later than the one before, so the first
// poll of a solve already finds it running too long.
gradijent::SolveProgress::Clock SlowClock() {
    auto now = std::make_shared<std::chrono::steady_clock::time_point>();
    return [now] { return *now += std::chrono::seconds(1); };
}

} // namespace

class TestSolve : public QObject {
    Q_OBJECT
  private slots:
    void workedExample() {
        AppForms app;
        app.form1.show();
        TypeWorkedExample(app);
        app.Trigger("Izracunaj");
        QVERIFY(app.seam.infos.isEmpty());
        QVERIFY(app.seam.errors.isEmpty());
        QCOMPARE(LogLines(app), WorkedExampleLog());
        QCOMPARE(app.Edit("Edit2")->text(), QString("(X,Y)=0.66667 ; -0.33333"));
        QCOMPARE(app.Edit("Edit7")->text(), QString("1"));
        // The intake upper-cased, trimmed and compacted the fields in the window.
        QCOMPARE(app.Edit("Edit1")->text(), QString("X^2+2Y^2"));
        QCOMPARE(app.Memo("Memo1")->toPlainText(), QString("X+Y<=10\n\n"));
        QCOMPARE(app.Edit("Edit4")->text(), QString("1"));
        // No solve this short shows the progress dialog.
        QVERIFY(!app.form1.findChild<QDialog*>("ProgressDialog"));
    }

    void refusalKeepsThePreviousResults_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString empty =
            "Jedno ili vise polja za unos je prazno !\nUnesite podatke u sva polja.";
        QTest::newRow("empty objective") << "Edit1"
                                         << "" << empty;
        QTest::newRow("empty constraints") << "Memo1"
                                           << "" << empty;
        QTest::newRow("empty start X") << "Edit3"
                                       << "" << empty;
        QTest::newRow("empty start Y") << "Edit4"
                                       << "" << empty;
        QTest::newRow("empty accuracy") << "Edit5"
                                        << "" << empty;
        QTest::newRow("empty constant") << "Edit6"
                                        << "" << empty;
        QTest::newRow("start point outside") << "Memo1"
                                             << "x+y<=1"
                                             << "Pocetna tacka ne ispunjava ogranicenja!";
    }
    void refusalKeepsThePreviousResults() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        AppForms app;
        TypeWorkedExample(app);
        app.Trigger("Izracunaj");
        const QStringList log = LogLines(app);

        if (auto* memo = app.Memo(qPrintable(field)))
            memo->setPlainText(text);
        else
            app.Edit(qPrintable(field))->setText(text);
        app.Trigger("Izracunaj");

        QCOMPARE(app.seam.infos, QStringList{message});
        QCOMPARE(LogLines(app), log);
        QCOMPARE(app.Edit("Edit2")->text(), QString("(X,Y)=0.66667 ; -0.33333"));
        QCOMPARE(app.Edit("Edit7")->text(), QString("1"));
    }

    // An empty field ends the command before the intake touches the window.
    void emptyFieldLeavesTheInputsAsTyped() {
        AppForms app;
        TypeWorkedExample(app);
        app.Edit("Edit6")->clear();
        app.Trigger("Izracunaj");
        QCOMPARE(app.Edit("Edit1")->text(), QString("x^2+2y^2 "));
        QCOMPARE(app.Memo("Memo1")->toPlainText(), QString("\n  x+y<=10\n"));
        QCOMPARE(app.Memo("Memo2")->toPlainText(), QString());
    }

    // Maximising -X^2-Y^2 from (1, 1) lands on (0, 0), where the gradient vanishes and
    // the next step divides zero by zero.
    void faultKeepsTheCutOffLog() {
        AppForms app;
        TypeWorkedExample(app);
        app.Trigger("Izracunaj");
        app.Edit("Edit1")->setText("-X^2-Y^2");
        app.Memo("Memo1")->setPlainText("X+Y<=10");
        app.Edit("Edit3")->setText("1");
        app.Edit("Edit4")->setText("1");
        app.Edit("Edit5")->setText("0.1");
        app.form1.findChild<QRadioButton*>("Button1Maks")->setChecked(true);
        app.Trigger("Izracunaj");

        QCOMPARE(app.seam.errors, QStringList{"Invalid floating point operation"});
        QVERIFY(app.seam.infos.isEmpty());
        const QStringList log = LogLines(app);
        QCOMPARE(log.size(), 19);
        QCOMPARE(log[4], QString("F(X0,Y0)=-2.00000"));
        QCOMPARE(log.mid(15), (QStringList{"Pa je:", "| F(X1,Y1)-F(X0,Y0) |=2.00000>0.1",
                                           "Algoritam se nastavlja ...", kRule}));
        QCOMPARE(app.Edit("Edit2")->text(), QString("(X,Y)=0.66667 ; -0.33333"));
        QCOMPARE(app.Edit("Edit7")->text(), QString("1"));
        // The window goes on: the next solve runs as usual.
        TypeWorkedExample(app);
        app.Trigger("Izracunaj");
        QCOMPARE(LogLines(app), WorkedExampleLog());
    }

    // With accuracy 1 the worked example goes on after iteration 1, where the solve polls;
    // the slow clock brings up the progress dialog there and "Prekini" is pressed in it.
    void prekiniCancelsALongSolve() {
        AppForms app;
        app.form1.show();
        app.form1.SetClock(SlowClock());
        TypeWorkedExample(app, "1");
        QString shownCount;
        bool novi = false;
        QTimer::singleShot(0, &app.form1, [&] {
            auto* dialog = app.form1.findChild<QDialog*>("ProgressDialog");
            QVERIFY(dialog && dialog->isVisible() && dialog->isModal());
            shownCount = dialog->findChild<QLabel*>("Label2")->text();
            // The running solve keeps every other command out.
            app.Trigger("zadatakNovi");
            novi = app.Edit("Edit1")->text().isEmpty();
            auto* prekini = dialog->findChild<QPushButton*>("Button1");
            QCOMPARE(prekini->text(), QString("Prekini"));
            prekini->click();
        });
        app.Trigger("Izracunaj");

        QCOMPARE(shownCount, QString("Izvrseno iteracija: 1"));
        QVERIFY(!novi);
        QCOMPARE(app.seam.infos, QStringList{"Algoritam je prekinut na zahtjev korisnika."});
        QCOMPARE(app.Edit("Edit2")->text(), QString("Algoritam prekinut !"));
        QCOMPARE(app.Edit("Edit7")->text(), QString("1"));
        QCOMPARE(LogLines(app).last(), QString("ALGORITAM PREKINUT !"));
        QVERIFY(!app.form1.findChild<QDialog*>("ProgressDialog"));
        // Once the solve is over, the commands run again.
        app.Trigger("zadatakNovi");
        QVERIFY(app.Edit("Edit1")->text().isEmpty());
    }

    // Closing the progress dialog by its close box cancels as the button does.
    void closingTheProgressDialogCancels() {
        AppForms app;
        app.form1.show();
        app.form1.SetClock(SlowClock());
        TypeWorkedExample(app, "1");
        QTimer::singleShot(0, &app.form1,
                           [&] { app.form1.findChild<QDialog*>("ProgressDialog")->close(); });
        app.Trigger("Izracunaj");
        QCOMPARE(app.seam.infos, QStringList{"Algoritam je prekinut na zahtjev korisnika."});
    }
};

QTEST_MAIN(TestSolve)
#include "test_solve.moc"
