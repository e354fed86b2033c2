// "&Grafik": the whole run of the last solve, or a message when there is none.
#include "app/grafik_window.hpp"
#include "solve_example.hpp"

#include <QAbstractItemModel>
#include <QTableView>
#include <QtTest>

class TestGrafikMenu : public QObject {
    Q_OBJECT
  private slots:
    void beforeAnySolveTellsToSolveFirst() {
        AppForms app;
        app.Trigger("Grafik");
        QCOMPARE(app.seam.infos, QStringList({"Prvo izracunajte zadatak!"}));
        QVERIFY(!app.form1.findChild<gradijent::GrafikWindow*>());
    }

    void showsEveryPointOfTheLastSolve() {
        AppForms app;
        app.form1.show();
        TypeWorkedExample(app, "0.0001");
        QVERIFY(app.Solve());
        const int iterations = app.Edit("Edit7")->text().toInt();
        QVERIFY(iterations > 2);
        app.Trigger("Grafik");
        QVERIFY(app.seam.infos.isEmpty());
        auto* window = app.form1.findChild<gradijent::GrafikWindow*>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Grafik i tabela iteracija"));
        QCOMPARE(static_cast<int>(window->History().rows.size()), iterations + 1);
        auto* table = window->findChild<QTableView*>("HistoryTable");
        QVERIFY(table);
        QCOMPARE(table->model()->rowCount(), iterations + 1);

        // A refused solve keeps the run on screen, as it keeps the log.
        app.Edit("Edit5")->setText("");
        QVERIFY(app.Solve());
        app.Trigger("Grafik");
        QCOMPARE(static_cast<int>(window->History().rows.size()), iterations + 1);
        QCOMPARE(app.seam.infos.size(), 1);

        // "&Novi" empties the results, and with them the run.
        app.Trigger("zadatakNovi");
        QVERIFY(!window->isVisible());
        app.Trigger("Grafik");
        QCOMPARE(app.seam.infos.last(), QString("Prvo izracunajte zadatak!"));
    }
};

QTEST_MAIN(TestGrafikMenu)
#include "test_grafik_menu.moc"
