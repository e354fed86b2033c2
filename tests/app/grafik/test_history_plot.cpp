// The contour plot drawn offscreen: the path's pixels lie where the plot's own mapping
// puts the run's points, at every size, in the widget, its image and the window.
#include "app/grafik/grafik_window.hpp"
#include "app/grafik/history_plot.hpp"
#include "plot/plot_style.hpp"
#include "plot/qt_geometry.hpp"
#include "recording_seam.hpp"
#include "run_fixture.hpp"
#include "task_fixture.hpp"

#include <QDir>
#include <QImage>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using namespace gradijent;
using geometry::PlotView;
namespace style = gradijent::plot_style;

QPoint PixelOf(const PlotView& view, double x, double y, QPoint offset = {}) {
    const geometry::Point p = view.toPixels.Map({x, y});
    return QPoint(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))) + offset;
}

QRgb ColourAt(const QImage& image, QPoint p) {
    return image.pixel(p) | 0xff000000U;
}

// Antialiasing blends a line's edges; some pixel close to p is the line's own colour.
bool ColourNear(const QImage& image, QPoint p, const QColor& colour, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && ColourAt(image, q) == colour.rgb()) {
                return true;
            }
        }
    }
    return false;
}

std::shared_ptr<const IterationHistory> WorkedExample() {
    return std::make_shared<const IterationHistory>(test::WorkedExampleHistory());
}

// The path with its start, end and first move, as the plot of that size must show it.
void CheckPath(const QImage& image, const PlotView& view, const IterationHistory& history,
               QPoint offset = {}) {
    const HistoryRow& start = history.rows.front();
    const HistoryRow& first = history.rows[1];
    const HistoryRow& end = history.rows.back();
    QCOMPARE(ColourAt(image, PixelOf(view, start.x, start.y, offset)), style::kStart.rgb());
    QCOMPARE(ColourAt(image, PixelOf(view, end.x, end.y, offset)), style::kEnd.rgb());
    const double midX = (start.x + first.x) / 2.0;
    const double midY = (start.y + first.y) / 2.0;
    QVERIFY(ColourNear(image, PixelOf(view, midX, midY, offset), style::kPath, 1));
    // Away from the path, at the plot area's corner, none of the path's colours.
    const QPoint corner = ToQt(view.area).topLeft().toPoint() + QPoint(3, 3) + offset;
    for (const QColor& colour : {style::kStart, style::kEnd, style::kPath}) {
        QVERIFY(ColourAt(image, corner) != colour.rgb());
    }
}

} // namespace

class TestHistoryPlot : public QObject {
    Q_OBJECT
  private slots:
    void pathAtItsMappedPlaces_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("window's plot") << QSize(880, 360);
        QTest::newRow("small") << QSize(400, 300);
        QTest::newRow("wide") << QSize(1400, 400);
        QTest::newRow("tall") << QSize(350, 800);
    }
    void pathAtItsMappedPlaces() {
        QFETCH(QSize, size);
        const auto history = WorkedExample();
        HistoryPlot plot;
        plot.resize(size);
        plot.SetHistory(history);
        QImage image = plot.grab().toImage();
        image.setDevicePixelRatio(1.0);
        QCOMPARE(image.size(), size);
        CheckPath(image, plot.View(), *history);
    }

    // The true optimum: a diamond of its own colour where the mapping puts it, kept inside
    // the region even far from the path, and its own entry in the legend above the area.
    void trueOptimumMarkedWithItsLegend_data() {
        QTest::addColumn<QPointF>("optimum");
        QTest::newRow("beside the path") << QPointF(1.0, -0.5);
        QTest::newRow("far from the path") << QPointF(40.0, 30.0);
    }
    void trueOptimumMarkedWithItsLegend() {
        QFETCH(QPointF, optimum);
        const auto history = WorkedExample();
        HistoryPlot plot;
        plot.SetHistory(history);
        const QImage before = plot.Render(800, 500);
        plot.SetOptimum(optimum);
        const QImage image = plot.Render(800, 500);
        const PlotView view = plot.ViewFor(800, 500);
        QVERIFY(ToQt(view.region).contains(optimum));
        const QPoint top = PixelOf(view, optimum.x(), optimum.y()) -
                           QPoint(0, static_cast<int>(style::kMarkerRadius) + 3);
        QVERIFY(ColourNear(image, top, style::kOptimum, 2));
        CheckPath(image, view, *history);
        const auto legendPixels = [&](const QImage& img) {
            int count = 0;
            for (int y = 0; y < static_cast<int>(view.area.top); ++y)
                for (int x = 0; x < img.width(); ++x)
                    count += ColourAt(img, QPoint(x, y)) == style::kOptimum.rgb() ? 1 : 0;
            return count;
        };
        QVERIFY(legendPixels(image) > 10);
        QCOMPARE(legendPixels(before), 0);
        // A new run forgets the optimum of the last one.
        plot.SetHistory(history);
        QCOMPARE(legendPixels(plot.Render(800, 500)), 0);
    }

    // "Snimi sliku..." saves this image; it must show what the widget shows.
    void renderedImageLikeTheWidget() {
        const auto history = WorkedExample();
        HistoryPlot plot;
        plot.SetHistory(history);
        const QImage image = plot.Render(700, 450);
        QCOMPARE(image.size(), QSize(700, 450));
        CheckPath(image, plot.ViewFor(700, 450), *history);
    }

    // The constraint X <= 1 across the region: shaded on its left, plain on its right,
    // the boundary line between. A constant objective draws no contour lines over it.
    void feasibleSideShaded() {
        HistoryRow start;
        HistoryRow end;
        end.k = 1;
        end.x = 2.0f;
        IterationHistory run;
        run.objectiveText = "5";
        run.constraintTexts = {"X-1", "N", "N", "N"};
        run.rows = {start, end};
        const auto history = std::make_shared<const IterationHistory>(run);
        HistoryPlot plot;
        plot.resize(600, 400);
        plot.SetHistory(history);
        const QImage image = plot.grab().toImage();
        const PlotView view = plot.View();
        QCOMPARE(ColourAt(image, PixelOf(view, 0.5, 0.3)), style::kFeasible.rgb());
        QCOMPARE(ColourAt(image, PixelOf(view, 1.5, 0.3)), style::kBackground.rgb());
        QVERIFY(ColourNear(image, PixelOf(view, 1.0, 0.3), style::kBoundary, 1));
        QVERIFY(!ColourNear(image, PixelOf(view, 1.5, 0.3), style::kBoundary, 5));
    }

    // The window at its default size, with the plot inside it; the image is kept for review.
    void windowAtItsDefaultSize() {
        const IterationHistory history = test::WorkedExampleHistory();
        test::RecordingSeam seam;
        GrafikWindow window(seam);
        window.SetRun(test::RunOf(history), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(900, 600));
        QImage image = window.grab().toImage();
        image.setDevicePixelRatio(1.0);
        const auto* plot = window.findChild<HistoryPlot*>("HistoryPlot");
        QVERIFY(plot);
        QVERIFY(plot->width() >= 600);
        QVERIFY(plot->height() >= 300);
        CheckPath(image, plot->View(), history, plot->mapTo(&window, QPoint(0, 0)));
        QDir().mkpath(GRADIJENT_SCREENSHOT_DIR);
        QVERIFY(image.save(QString(GRADIJENT_SCREENSHOT_DIR) + "/grafik_window.png"));
    }
};

QTEST_MAIN(TestHistoryPlot)
#include "test_history_plot.moc"
