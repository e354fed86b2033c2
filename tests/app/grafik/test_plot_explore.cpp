// Exploring a run in the plot and table window: zoom about the cursor, pan, reset, the
// row chosen in the table, on the plot or with the stepper, and the penalised landscape.
#include "app/grafik/grafik_window.hpp"
#include "app/grafik/history_plot.hpp"
#include "plot/plot_style.hpp"
#include "plot/qt_geometry.hpp"
#include "pointer_events.hpp"
#include "recording_seam.hpp"
#include "run_fixture.hpp"
#include "task_fixture.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace gradijent;

// min X^2+Y^2-10X with X <= 2 from (0, 0): the first move leaves the feasible side, so
// from then on the objective carries a penalty.
IterationHistory PenalisedRun() {
    // Without the constraint the minimum lies at (5, 0), beyond X = 2, so the constraint binds and
    // the solver has to meet it on the way.
    return test::SolvedHistory("X^2+Y^2-10X", {"X<=2"}, "0", "0", "0.01", false);
}

// Inverts the transform of the view as it is at the moment of the call. Tests take the plane point
// before a zoom or drag and map it forward again afterwards, which tells where that point went on
// screen.
QPointF PlanePointAt(const HistoryPlot& plot, QPointF pixel) {
    return ToQt(plot.View().toPixels).inverted().map(pixel);
}

// Sends the event straight to the widget and returns once it has been handled, so the caller can
// read the new view on the next line. The angle is in eighths of a degree: 120 is one notch of a
// common wheel, and a positive angle zooms in.
void Wheel(QWidget& widget, QPointF at, int angle) {
    // The pixel delta stays null, so the angle is what carries the amount of zoom.
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

using test::Drag;
using test::Mouse;

// Keeps the values in scene order and drops the lines. Two landscapes are then compared by exact
// equality of doubles, which holds when both were computed from the same function over the same
// region.
std::vector<double> Levels(const geometry::PlotScene& scene) {
    std::vector<double> levels;
    for (const geometry::ContourLevel& level : scene.contours)
        levels.push_back(level.value);
    return levels;
}

// Finds the widget by type and object name, so renaming the object in the window makes this return
// null. The window keeps ownership.
HistoryPlot* PlotOf(GrafikWindow& window) {
    return window.findChild<HistoryPlot*>("HistoryPlot");
}
QTableView* TableOf(GrafikWindow& window) {
    return window.findChild<QTableView*>("HistoryTable");
}

} // namespace

// Tests of the plot alone work on plot_, while those of the table, slider, buttons and toggle
// build their own GrafikWindow, whose plot is a different object from plot_.
class TestPlotExplore : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this before each data row too, not just once per test function, so a zoom or
    // pan made by one row cannot carry over into the next.
    void init() {
        plot_ = std::make_unique<HistoryPlot>();
        // The mapping to pixels depends on the widget's size, and the fixed cursor positions in
        // the tests, up to (600, 330), have to fall inside it.
        plot_->resize(640, 400);
        plot_->SetHistory(std::make_shared<const IterationHistory>(test::WorkedExampleHistory()));
    }
    void cleanup() { plot_.reset(); }

    void zoomKeepsThePointUnderTheCursor_data() {
        QTest::addColumn<QPointF>("cursor");
        QTest::addColumn<int>("angle");
        QTest::newRow("in at the middle") << QPointF(320, 200) << 120;
        QTest::newRow("in near a corner") << QPointF(100, 60) << 240;
        QTest::newRow("out near the bottom right") << QPointF(600, 330) << -120;
        // Taken in whole notches, 60 / 120 would be 0 and the view would stay as it was; this row
        // requires half a notch to zoom as well.
        QTest::newRow("half a notch in") << QPointF(250, 150) << 60;
    }
    void zoomKeepsThePointUnderTheCursor() {
        QFETCH(QPointF, cursor);
        QFETCH(int, angle);
        // Must be read before the wheel event: afterwards the same pixel belongs to the new view
        // and the comparison would prove nothing.
        const QPointF under = PlanePointAt(*plot_, cursor);
        const QRectF before = ToQt(plot_->View().region);
        Wheel(*plot_, cursor, angle);
        const QRectF after = ToQt(plot_->View().region);
        const QPointF now = ToQt(plot_->View().toPixels).map(under);
        // Mapping to the plane and back costs a little rounding, hence a millionth of a pixel
        // instead of equality.
        QVERIFY2(QLineF(now, cursor).length() < 1e-6,
                 qPrintable(QString("moved to %1, %2").arg(now.x()).arg(now.y())));
        QVERIFY(angle > 0 ? after.width() < before.width() : after.width() > before.width());
        // The contours were computed for the region now shown.
        QCOMPARE(ToQt(plot_->Scene().region), after);
    }

    // The last iterations, a pile of one pixel before, lie apart after zooming in on them.
    void zoomTellsTheLastIterationsApart() {
        const IterationHistory history = test::WorkedExampleHistory();
        // Both references point into the local history, which therefore has to outlive the lambda
        // below.
        const HistoryRow& last = history.rows.back();
        const HistoryRow& before = history.rows[history.rows.size() - 2];
        // Reads the view anew on each call, since each wheel event replaces the transform.
        const auto apart = [&] {
            const QTransform t = ToQt(plot_->View().toPixels);
            return QLineF(t.map(QPointF(last.x, last.y)), t.map(QPointF(before.x, before.y)))
                .length();
        };
        // Guards the premise: if the two points were apart from the beginning, the loop would not
        // run and the test would pass without zooming.
        QVERIFY(apart() < 2.0);
        // The target pixel is worked out again for each notch, so rounding does not let the point
        // drift away from the cursor. The limit of 60 notches turns a zoom that has no effect into
        // a failure instead of an endless loop.
        for (int i = 0; i < 60 && apart() < 20.0; ++i)
            Wheel(*plot_, ToQt(plot_->View().toPixels).map(QPointF(last.x, last.y)), 120);
        QVERIFY2(apart() >= 20.0, qPrintable(QString::number(apart())));
    }

    void keysZoomAboutTheMiddleAndHomeResets() {
        const QRectF whole = ToQt(plot_->View().region);
        // The fixed point of a key zoom is the centre of the plot area, which differs from the
        // widget's centre as the header takes room above it.
        const QPointF middle = ToQt(plot_->View().area).center();
        const QPointF under = PlanePointAt(*plot_, middle);
        QTest::keyClick(plot_.get(), Qt::Key_Plus);
        QVERIFY(ToQt(plot_->View().region).width() < whole.width());
        QVERIFY(QLineF(ToQt(plot_->View().toPixels).map(under), middle).length() < 1e-6);
        // One plus followed by two minuses ends wider than the start, so Home has a changed view
        // to restore.
        QTest::keyClick(plot_.get(), Qt::Key_Minus);
        QTest::keyClick(plot_.get(), Qt::Key_Minus);
        QVERIFY(ToQt(plot_->View().region).width() > whole.width());
        QTest::keyClick(plot_.get(), Qt::Key_Home);
        QCOMPARE(ToQt(plot_->View().region), whole);
    }

    void panFollowsTheDrag_data() {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::newRow("right") << QPointF(300, 200) << QPointF(380, 200);
        QTest::newRow("up and left") << QPointF(300, 200) << QPointF(250, 120);
    }
    // The plane point grabbed at the start must lie under the cursor at the end, and the region
    // keeps its size: a pan shifts the view without scaling it.
    void panFollowsTheDrag() {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        const QPointF grabbed = PlanePointAt(*plot_, from);
        const QRectF before = ToQt(plot_->View().region);
        Drag(*plot_, from, to);
        QVERIFY(QLineF(ToQt(plot_->View().toPixels).map(grabbed), to).length() < 1e-6);
        QCOMPARE(ToQt(plot_->View().region).size(), before.size());
        // A drag chooses no row, and the contours follow once it ends.
        QCOMPARE(plot_->SelectedRow(), -1);
        QCOMPARE(ToQt(plot_->Scene().region), ToQt(plot_->View().region));
    }

    // During the drag the lines already built move with the plane; none are rebuilt.
    void panKeepsTheLinesUntilTheDragEnds() {
        const QRectF before = ToQt(plot_->Scene().region);
        // Calls the pan directly instead of sending mouse events, which leaves the drag open so
        // the state before EndPan can be examined.
        plot_->PanBy(QPointF(30, 10));
        QCOMPARE(ToQt(plot_->Scene().region), before);
        // What is drawn meanwhile has the path where the moved plane puts it.
        const QImage image = plot_->Render(plot_->width(), plot_->height());
        // (2, 1) is the start of the worked example, where the start marker is painted.
        const QPointF start = ToQt(plot_->View().toPixels).map(QPointF(2, 1));
        // Flooring picks the pixel that contains the point; rounding could pick its neighbour.
        const QPoint at(static_cast<int>(std::floor(start.x())),
                        static_cast<int>(std::floor(start.y())));
        // QColor::rgb() has full alpha, so the pixel's alpha is forced to full as well and the
        // comparison is about colour alone.
        QCOMPARE(image.pixel(at) | 0xff000000U, plot_style::kStart.rgb());
        plot_->EndPan();
        QCOMPARE(ToQt(plot_->Scene().region), ToQt(plot_->View().region));
    }

    void doubleClickShowsTheWholePathAgain() {
        const QRectF whole = ToQt(plot_->View().region);
        Wheel(*plot_, QPointF(200, 100), 360);
        Drag(*plot_, QPointF(300, 200), QPointF(340, 260));
        // Makes sure the zoom and the drag really moved the view, or the reset would have nothing
        // to undo.
        QVERIFY(ToQt(plot_->View().region) != whole);
        QTest::mouseDClick(plot_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(330, 210));
        QCOMPARE(ToQt(plot_->View().region), whole);
    }

    void rowAndPointChooseEachOther_data() {
        QTest::addColumn<int>("tableRow");
        QTest::addColumn<int>("clickedRow");
        QTest::newRow("start, then the first move") << 0 << 1;
        // The number of rows is known once the history is solved, so -1 stands for the last row
        // and is resolved in the test.
        QTest::newRow("last, then the start") << -1 << 0;
    }
    void rowAndPointChooseEachOther() {
        QFETCH(int, tableRow);
        QFETCH(int, clickedRow);
        const IterationHistory history = test::WorkedExampleHistory();
        const int rows = static_cast<int>(history.rows.size());
        if (tableRow < 0)
            tableRow = rows - 1;
        test::RecordingSeam seam;
        GrafikWindow window(seam);
        window.SetRun(test::RunOf(history), {});
        window.show();
        // The clicks below use pixel positions from the plot's view, so the window has to be laid
        // out and on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        HistoryPlot* plot = PlotOf(window);
        QTableView* table = TableOf(window);

        // Row to point.
        table->selectRow(tableRow);
        QCOMPARE(plot->SelectedRow(), tableRow);
        QCOMPARE(window.findChild<QSlider*>("IterationSlider")->value(), tableRow);

        // Point to row: a click a few pixels off the point.
        const HistoryRow& row = history.rows[static_cast<std::size_t>(clickedRow)];
        const QPoint at =
            (ToQt(plot->View().toPixels).map(QPointF(row.x, row.y)) + QPointF(2, -3)).toPoint();
        QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(plot->SelectedRow(), clickedRow);
        QCOMPARE(table->currentIndex().row(), clickedRow);
        // The click replaces the row selected earlier through the table instead of adding to it.
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table->selectionModel()->selectedRows().front().row(), clickedRow);

        // A click far from the path changes nothing.
        QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier,
                          ToQt(plot->View().area).topLeft().toPoint() + QPoint(2, 2));
        QCOMPARE(table->currentIndex().row(), clickedRow);
    }

    // The window is not shown here: click() and setValue() act on the widgets directly and need no
    // exposed window.
    void stepperAndAnimation() {
        const IterationHistory history = test::WorkedExampleHistory();
        const int last = static_cast<int>(history.rows.size()) - 1;
        test::RecordingSeam seam;
        GrafikWindow window(seam);
        window.SetRun(test::RunOf(history), {});
        auto* next = window.findChild<QPushButton*>("NextButton");
        auto* previous = window.findChild<QPushButton*>("PreviousButton");
        auto* slider = window.findChild<QSlider*>("IterationSlider");
        // Slider values are row indices, from 0 to the last row.
        QCOMPARE(slider->maximum(), last);
        next->click();
        QCOMPARE(window.SelectedRow(), 0);
        next->click();
        QCOMPARE(window.SelectedRow(), 1);
        QCOMPARE(TableOf(window)->currentIndex().row(), 1);
        // From row 1 the first press goes to row 0 and the second has nowhere to go, so the row
        // stays 0.
        previous->click();
        previous->click();
        QCOMPARE(window.SelectedRow(), 0);
        slider->setValue(last);
        QCOMPARE(PlotOf(window)->SelectedRow(), last);
        // Stepping past the end keeps the last row. A disabled button ignores click(), so the
        // check holds whether the window disables it or stops at the end.
        next->click();
        QCOMPARE(window.SelectedRow(), last);

        auto* animiraj = window.findChild<QPushButton*>("AnimirajButton");
        QCOMPARE(animiraj->text(), QString("&Animiraj"));
        animiraj->click(); // from the end, it starts again at the start
        QVERIFY(window.SelectedRow() < last);
        QCOMPARE(animiraj->text(), QString("Z&austavi"));
        // Runs the event loop while waiting, which lets the animation advance; it gives up after 8
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(window.SelectedRow(), last, 8000);
        QCOMPARE(animiraj->text(), QString("&Animiraj"));
    }

    // The contours of the penalised objective differ from F's where a penalty was
    // appended, and equal them where none was yet.
    void penalisedLandscapeChangesTheLevels() {
        const IterationHistory history = PenalisedRun();
        QVERIFY(history.rows.size() >= 3);
        // A longer objective text at row 1 shows that a penalty was appended by then. Without it
        // both landscapes would be equal and the comparison below would have no ground.
        QVERIFY(ObjectiveAtRow(history, 1).size() > history.objectiveText.size());
        test::RecordingSeam seam;
        GrafikWindow window(seam);
        window.resize(900, 600);
        window.SetRun(test::RunOf(history), {});
        HistoryPlot* plot = PlotOf(window);
        auto* toggle = window.findChild<QCheckBox*>("PenalisedToggle");
        QCOMPARE(toggle->text(), QString("&F sa kaznama"));
        QVERIFY(!toggle->isChecked());
        window.SelectRow(1);
        // Taken at row 1 with the toggle off, this is the reference for F itself; the later checks
        // at row 0 and again at row 1 must match it exactly.
        const std::vector<double> plain = Levels(plot->Scene());
        QVERIFY(!plain.empty());

        toggle->setChecked(true);
        const std::vector<double> penalised = Levels(plot->Scene());
        QVERIFY(!penalised.empty());
        QVERIFY(penalised != plain);

        // At the start nothing was appended yet: the same landscape as F's.
        window.SelectRow(0);
        QCOMPARE(Levels(plot->Scene()), plain);

        // Row 1 does carry a penalty, so getting the plain levels back there shows that the toggle
        // decides, not the row.
        toggle->setChecked(false);
        window.SelectRow(1);
        QCOMPARE(Levels(plot->Scene()), plain);
    }

    // From 400 pixels up the legend stays whole: on a narrow plot it wraps under the
    // title instead of running off the left edge.
    void headerFitsNarrowPlots_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("400") << 400 << true;
        QTest::newRow("420") << 420 << true;
        QTest::newRow("default") << 900 << false;
    }
    void headerFitsNarrowPlots() {
        QFETCH(int, width);
        QFETCH(bool, wrapped);
        const int height = 360;
        // A run whose constraint crosses the plot: all five legend entries.
        plot_->SetHistory(std::make_shared<const IterationHistory>(PenalisedRun()));
        // Asks for the layout at a given size without resizing the widget. Render below gets the
        // same width and height, so the area's top edge applies to the image.
        const geometry::PlotView view = plot_->ViewFor(width, height);
        QCOMPARE(view.area.top > geometry::kOneLineHeader, wrapped);
        const QImage image = plot_->Render(width, height);
        // Every legend symbol is drawn above the plot area, the first entry's too.
        const auto inHeader = [&](const QColor& colour) {
            // Scans the rows above the plot area for an exact colour match; a pixel blended with
            // the background does not count.
            for (int y = 0; y < static_cast<int>(view.area.top); ++y)
                for (int x = 0; x < width; ++x)
                    if ((image.pixel(x, y) | 0xff000000U) == colour.rgb())
                        return true;
            return false;
        };
        for (const QColor& colour :
             {plot_style::kStart, plot_style::kEnd, plot_style::kFeasible, plot_style::kBoundary})
            QVERIFY2(inHeader(colour), qPrintable(colour.name()));
        // Even with a wrapped legend, the header and margins must leave more than 100 of the 360
        // pixels for the plot.
        QVERIFY(view.area.height > 100);
    }

  private:
    // The plot has no parent widget, so this pointer is its owner.
    std::unique_ptr<HistoryPlot> plot_;
};

// Creates the application object that widgets need before it runs the slots. The moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPlotExplore)
#include "test_plot_explore.moc"
