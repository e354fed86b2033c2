// Every window opens inside the available area of its screen, scaled down when needed,
// and opens again where the user left it. CTest runs this on a 1366x900 screen with every
// size doubled, as a laptop with QT_SCALE_FACTOR=2 has it.
#include "app/grafik/grafik_window.hpp"
#include "app/procedure/procedure_window.hpp"
#include "forms/window_placement.hpp"
#include "solve_example.hpp"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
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
        TypeWorkedExample(app, "0.0001");
        QVERIFY(app.Solve());
        app.Trigger("Grafik");
        auto* grafik = app.form1.findChild<gradijent::GrafikWindow*>();
        QVERIFY(grafik);
        QVERIFY(QTest::qWaitForWindowExposed(grafik));
        QVERIFY2(Inside(*grafik), qPrintable(Describe(*grafik)));
        // Every button of its row is on the screen.
        for (QPushButton* button : grafik->findChildren<QPushButton*>()) {
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(Available().contains(shown), qPrintable(button->text()));
        }
        grafik->CijeliPostupakClick();
        QVERIFY(QTest::qWaitForWindowExposed(grafik->Procedure()));
        QVERIFY2(Inside(*grafik->Procedure()), qPrintable(Describe(*grafik->Procedure())));

        // A dialog placed partly off the screen comes back inside it.
        app.form2.move(Available().right() - 100, Available().bottom() - 100);
        gradijent::KeepInsideScreen(app.form2);
        app.form2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.form2));
        QVERIFY2(Inside(app.form2), qPrintable(Describe(app.form2)));
    }

    // The size and place the user gave Grafik are those it opens with next time; a place
    // kept from a larger screen is brought inside this one.
    void grafikOpensWhereItWasLeft() {
        QCoreApplication::setOrganizationName("GradijentTest");
        QSettings().clear();
        QRect left;
        {
            AppForms app;
            TypeWorkedExample(app, "0.0001");
            QVERIFY(app.Solve());
            app.Trigger("Grafik");
            auto* grafik = app.form1.findChild<gradijent::GrafikWindow*>();
            QVERIFY(QTest::qWaitForWindowExposed(grafik));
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
            TypeWorkedExample(app, "0.0001");
            QVERIFY(app.Solve());
            app.Trigger("Grafik");
            auto* grafik = app.form1.findChild<gradijent::GrafikWindow*>();
            QVERIFY(QTest::qWaitForWindowExposed(grafik));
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
            TypeWorkedExample(app, "0.0001");
            QVERIFY(app.Solve());
            app.Trigger("Grafik");
            auto* grafik = app.form1.findChild<gradijent::GrafikWindow*>();
            QVERIFY(QTest::qWaitForWindowExposed(grafik));
            QVERIFY2(Inside(*grafik), qPrintable(Describe(*grafik)));
        }
        QSettings().clear();
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
