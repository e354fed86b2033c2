// The main window after the worked example, grabbed to a picture under the build
// directory for a person to look at.
#include "solve_example.hpp"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QtTest>

class TestScreenshot : public QObject {
    Q_OBJECT
  private slots:
    void mainWindowAfterTheWorkedExample() {
        AppForms app;
        app.form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.form1));
        TypeWorkedExample(app);
        QVERIFY(app.Solve());
        QCOMPARE(app.Edit("Edit7")->text(), QString("1"));

        const QImage picture = app.form1.grab().toImage();
        QCOMPARE(picture.size() / picture.devicePixelRatio(), app.form1.size());
        // A drawn window has its text and frames, not one flat colour.
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3)
                colours.insert(picture.pixel(x, y));
        QVERIFY(colours.size() > 10);

        QVERIFY(QDir().mkpath(GRADIJENT_SCREENSHOT_DIR));
        const QString file = QDir(GRADIJENT_SCREENSHOT_DIR).filePath("main_window.png");
        QVERIFY(picture.save(file, "PNG"));
        QCOMPARE(QImage(file).size(), picture.size());
        qInfo("screenshot: %s", qPrintable(file));
    }
};

QTEST_MAIN(TestScreenshot)
#include "test_screenshot.moc"
