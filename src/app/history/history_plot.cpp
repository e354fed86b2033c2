/*
 * Draws the history's path over a scene computed from the same history, on the screen and into
 * images. SetHistory derives the path and its region once; Paint then fits that region to the
 * requested size and takes the scene from SceneFor, which keeps the last one built. paintEvent and
 * Render share Paint, so both show the same plot.
 */
#include "app/history/history_plot.hpp"

#include "app/history/plot_painter.hpp"

#include <QPainter>

namespace gradijent {

namespace {
bool SameRegion(const PlotRegion& a, const PlotRegion& b) {
    return a.xMin == b.xMin && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax;
}
} // namespace

HistoryPlot::HistoryPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("HistoryPlot");
    // Qt does not clear the background before paintEvent, so Paint must cover the whole widget;
    // PaintPlot does so with its first fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void HistoryPlot::SetHistory(std::shared_ptr<const IterationHistory> history) {
    history_ = std::move(history);
    path_ = history_ ? PathOf(*history_) : std::vector<PlotPoint>{};
    pathRegion_ = RegionAroundPath(path_);
    // SceneFor compares only region and cell counts, so a different history with an equal region
    // would otherwise keep the old scene.
    scene_.reset();
    update();
}

PlotMapping HistoryPlot::MappingFor(int width, int height) const {
    return gradijent::MappingFor(pathRegion_, width, height);
}

QImage HistoryPlot::Render(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font());
    Paint(painter, width, height);
    return image;
}

void HistoryPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, width(), height());
}

const PlotScene& HistoryPlot::SceneFor(const PlotMapping& mapping) {
    const GridSize cells = GridSizeFor(mapping.Area());
    // A Render at another size can replace the cached scene, and the next paintEvent then builds
    // its own again. The returned reference holds until the next rebuild or SetHistory.
    if (!scene_ || !SameRegion(scene_->region, mapping.Region()) ||
        cells.columns != sceneCells_.columns || cells.rows != sceneCells_.rows) {
        scene_ = history_ ? BuildPlotScene(*history_, mapping.Region(), cells) : PlotScene{};
        sceneCells_ = cells;
    }
    return *scene_;
}

void HistoryPlot::Paint(QPainter& painter, int width, int height) {
    const PlotMapping mapping = MappingFor(width, height);
    const QString title =
        history_ ? "F(X,Y)=" + QString::fromStdString(history_->objectiveText) : QString();
    PaintPlot(painter, width, height, mapping, SceneFor(mapping), path_, title);
}

} // namespace gradijent
