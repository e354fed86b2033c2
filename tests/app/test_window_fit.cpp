// Every window opens inside the available area of its screen, scaled down when needed,
// and opens again where the user left it; its title is not cut and its parts stay usable.
// CTest runs this on a 1366x900 screen, once as it is and once with every size doubled,
// as a laptop with QT_SCALE_FACTOR=2 has it.
#include "app/check/check_window.hpp"
#include "app/exercises/exercise_dialog.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/grafik/history_plot.hpp"
#include "app/practice/practice_window.hpp"
#include "app/procedure/procedure_window.hpp"
#include "app/study/study_panel.hpp"
#include "forms/window_placement.hpp"
#include "solve_example.hpp"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

namespace {

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window with its frame, as it stands on the screen.
bool Inside(const QWidget& window) {
    return Available().contains(window.frameGeometry());
}

QString Describe(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect area = Available();
    return QString("%1x%2+%3+%4 in %5x%6")
        .arg(frame.width())
        .arg(frame.height())
        .arg(frame.x())
        .arg(frame.y())
        .arg(area.width())
        .arg(area.height());
}

// The title bar shows the whole title: its text, the icon and the three buttons of a
// usual window manager (about 40 px each) fit the window's width.
bool TitleFits(const QWidget& window) {
    const int text = QFontMetrics(QApplication::font()).horizontalAdvance(window.windowTitle());
    return window.width() >= text + 4 * 40;
}

QString DescribeTitle(const QWidget& window) {
    return QString("\"%1\" in %2 px").arg(window.windowTitle()).arg(window.width());
}

// Inside the screen with its whole title.
bool Fits(const QWidget& window) {
    return Inside(window) && TitleFits(window);
}

QString DescribeFit(const QWidget& window) {
    return Describe(window) + "; " + DescribeTitle(window);
}

// Solves the worked example at 0.0001 and opens Grafik on it, shown; null when either
// fails.
gradijent::GrafikWindow* GrafikOnWorkedExample(AppForms& app) {
    TypeWorkedExample(app, "0.0001");
    if (!app.Solve())
        return nullptr;
    app.Trigger("Grafik");
    auto* grafik = app.form1.findChild<gradijent::GrafikWindow*>();
    return grafik && QTest::qWaitForWindowExposed(grafik) ? grafik : nullptr;
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { QCoreApplication::setOrganizationName(QString()); }

    void windowsOfARunFitTheScreen() {
        if (qgetenv("QT_SCALE_FACTOR") == "2")
            QCOMPARE(Available().size(), QSize(683, 450));
        AppForms app;
        app.form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.form1));
        QVERIFY2(Inside(app.form1), qPrintable(Describe(app.form1)));
        auto* grafik = GrafikOnWorkedExample(app);
        QVERIFY(grafik);
        QVERIFY2(Inside(*grafik), qPrintable(Describe(*grafik)));
        // Every button of its row is on the screen.
        for (QPushButton* button : grafik->findChildren<QPushButton*>()) {
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(Available().contains(shown), qPrintable(button->text()));
        }
        grafik->CijeliPostupakClick();
        QVERIFY(QTest::qWaitForWindowExposed(grafik->Procedure()));
        QVERIFY2(Inside(*grafik->Procedure()), qPrintable(Describe(*grafik->Procedure())));

        // The windows of the menu Zadatak.
        app.Trigger("zadatakProvjeri");
        auto* check = app.form1.findChild<gradijent::CheckWindow*>();
        QVERIFY(check);
        QTRY_VERIFY_WITH_TIMEOUT(check->isVisible(), 20000);
        QVERIFY(QTest::qWaitForWindowExposed(check));
        QVERIFY2(Fits(*check), qPrintable(DescribeFit(*check)));
        app.Trigger("zadatakVjezbaj");
        auto* practice = app.form1.findChild<gradijent::PracticeWindow*>();
        QVERIFY(practice);
        // Its solve runs as a background job; the window shows when it is done.
        QTRY_VERIFY_WITH_TIMEOUT(practice->isVisible(), 20000);
        QVERIFY(QTest::qWaitForWindowExposed(practice));
        QVERIFY2(Fits(*practice), qPrintable(DescribeFit(*practice)));
        app.Trigger("zadatakVjezba");
        auto* exercises = app.form1.findChild<gradijent::ExerciseDialog*>();
        QVERIFY(exercises);
        QVERIFY(QTest::qWaitForWindowExposed(exercises));
        QVERIFY2(Fits(*exercises), qPrintable(DescribeFit(*exercises)));

        // A dialog placed partly off the screen comes back inside it.
        app.form2.move(Available().right() - 100, Available().bottom() - 100);
        gradijent::KeepInsideScreen(app.form2);
        app.form2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.form2));
        QVERIFY2(Inside(app.form2), qPrintable(Describe(app.form2)));
        app.form2.hide();

        // The dialogs of the menu, each with its whole title.
        for (QDialog* dialog :
             std::initializer_list<QDialog*>{&app.form2, &app.form3, &app.form4}) {
            gradijent::KeepInsideScreen(*dialog);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY2(Fits(*dialog), qPrintable(DescribeFit(*dialog)));
            dialog->hide();
        }
    }

    // The range of "Izvezi postupak" opens over Grafik, inside the screen, its title whole.
    void exportRangeDialogFits() {
        AppForms app;
        auto* grafik = GrafikOnWorkedExample(app);
        QVERIFY(grafik);
        QString seen = "not opened";
        app.seam.onExec = [&seen](QDialog& dialog) {
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                seen = "not exposed";
            else if (!Fits(dialog))
                seen = DescribeFit(dialog);
            else
                seen.clear();
            dialog.hide();
            return int(QDialog::Rejected);
        };
        grafik->findChild<QPushButton*>("IzveziPostupakButton")->click();
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
    }

    // Grafik as it opens gives its plot at least a third of its height; at its least size
    // the slider is still a slider, not a square.
    void grafikKeepsItsPartsUsable() {
        AppForms app;
        auto* grafik = GrafikOnWorkedExample(app);
        QVERIFY(grafik);
        auto* plot = grafik->findChild<gradijent::HistoryPlot*>();
        QVERIFY(plot);
        QVERIFY2(plot->height() * 3 >= grafik->height(),
                 qPrintable(QString("plot %1 of %2").arg(plot->height()).arg(grafik->height())));
        auto* slider = grafik->findChild<QSlider*>("IterationSlider");
        QVERIFY(slider);
        grafik->resize(grafik->minimumSizeHint());
        QTRY_COMPARE(grafik->size(), grafik->minimumSizeHint());
        QVERIFY2(slider->width() >= 4 * slider->height(),
                 qPrintable(QString("slider %1x%2").arg(slider->width()).arg(slider->height())));
        // The least size, frame and all, still fits the screen.
        QVERIFY2(Available().size().expandedTo(grafik->frameGeometry().size()) ==
                     Available().size(),
                 qPrintable(Describe(*grafik)));
    }

    // The study of the constant shows every row of its table without scrolling the table.
    void studyTableShowsAllItsRows() {
        AppForms app;
        app.TypeTask("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10");
        app.ChooseMaximize(true);
        QVERIFY(app.Solve());
        app.Trigger("Grafik");
        auto* grafik = app.form1.findChild<gradijent::GrafikWindow*>();
        QVERIFY(QTest::qWaitForWindowExposed(grafik));
        QSignalSpy shown(&grafik->Study(), &gradijent::StudyPanel::StudyShown);
        grafik->ShowStudyTab();
        QVERIFY(shown.wait(20000));
        auto* table = grafik->findChild<QTableWidget*>("StudyTable");
        QVERIFY(table);
        QVERIFY(table->rowCount() >= 5);
        QCoreApplication::processEvents();
        const QRect view = table->viewport()->rect();
        for (int r = 0; r < table->rowCount(); ++r) {
            const QRect cell = table->visualItemRect(table->item(r, 0));
            QVERIFY2(view.contains(cell), qPrintable(QString("row %1 at %2+%3 in %4")
                                                         .arg(r)
                                                         .arg(cell.y())
                                                         .arg(cell.height())
                                                         .arg(view.height())));
        }
    }

    // The size and place the user gave Grafik are those it opens with next time; a place
    // kept from a larger screen is brought inside this one.
    void grafikOpensWhereItWasLeft() {
        // This program runs three times at once (three screens): each keeps its own place.
        QCoreApplication::setOrganizationName(
            QStringLiteral("GradijentTest-%1").arg(QCoreApplication::applicationPid()));
        QSettings().clear();
        QRect left;
        {
            AppForms app;
            auto* grafik = GrafikOnWorkedExample(app);
            QVERIFY(grafik);
            // Smaller than it opened, a little away from the corner.
            left = QRect(Available().topLeft() + QPoint(12, 40),
                         grafik->minimumSizeHint() + QSize(8, 2));
            QVERIFY(left.size() != grafik->size());
            grafik->setGeometry(left);
            QTRY_COMPARE(grafik->geometry(), left);
            grafik->close();
        }
        {
            AppForms app;
            auto* grafik = GrafikOnWorkedExample(app);
            QVERIFY(grafik);
            // Where a window manager's frame leaves room for it; on the doubled screen
            // Grafik's least size barely fits, and only its fit is certain.
            if (Available().height() >= 600)
                QCOMPARE(grafik->geometry(), left);
            QVERIFY2(Inside(*grafik), qPrintable(Describe(*grafik)));
            grafik->close();
        }
        QSettings().setValue("prozori/grafik", QRect(1500, 1000, 1800, 1200));
        {
            AppForms app;
            auto* grafik = GrafikOnWorkedExample(app);
            QVERIFY(grafik);
            QVERIFY2(Inside(*grafik), qPrintable(Describe(*grafik)));
        }
        QSettings().clear();
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
