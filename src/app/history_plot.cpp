/*
 * Shows a run as a plot, on screen or in an image, through one shared painting routine. The
 * setters store the data, recompute the region to show and drop the cached scene, which the next
 * painting rebuilds. The view is derived from the size at each painting, so a resize needs no
 * separate handling.
 */
#include "app/history_plot.hpp"

#include "plot/plot_painter.hpp"

#include <QPainter>

namespace gradijent {

HistoryPlot::HistoryPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("HistoryPlot");
    // Qt no longer erases the background before a paint event, so painting has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// This also clears the optimum, so SetOptimum has to be called after it for each new run.
void HistoryPlot::SetHistory(std::shared_ptr<const IterationHistory> history) {
    history_ = std::move(history);
    path_ = history_ ? PathOf(*history_) : QPolygonF{};
    optimum_.reset();
    pathRegion_ = RegionAroundPath(path_);
    scene_.reset();
    update();
}

void HistoryPlot::SetOptimum(std::optional<QPointF> optimum) {
    optimum_ = optimum;
    // A copy, so that the optimum widens the region without becoming a point of the drawn path.
    QPolygonF shown = path_;
    if (optimum_)
        shown << *optimum_;
    pathRegion_ = RegionAroundPath(shown);
    scene_.reset();
    update();
}

PlotView HistoryPlot::ViewFor(int width, int height) const {
    // The qualification is needed because the member of the same name hides the free function.
    return gradijent::ViewFor(pathRegion_, width, height);
}

QImage HistoryPlot::Render(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // A painter on an image does not take over the widget's font by itself.
    painter.setFont(font());
    Paint(painter, width, height);
    return image;
}

void HistoryPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, width(), height());
}

const PlotScene& HistoryPlot::SceneFor(const PlotView& view) {
    const GridSize cells = GridSizeFor(view.area);
    // Cell counts are compared as well as the region, because a new size can need a finer or
    // coarser grid over the same region. The returned reference holds only until scene_ is next
    // replaced or reset.
    if (!scene_ || scene_->region != view.region || cells.columns != sceneCells_.columns ||
        cells.rows != sceneCells_.rows) {
        scene_ = history_ ? BuildPlotScene(*history_, view.region, cells) : PlotScene{};
        sceneCells_ = cells;
    }
    return *scene_;
}

void HistoryPlot::Paint(QPainter& painter, int width, int height) {
    const PlotView view = ViewFor(width, height);
    const QString title =
        history_ ? "F(X,Y)=" + QString::fromStdString(history_->objectiveText) : QString();
    PaintPlot(painter, width, height, view, SceneFor(view), path_, title, optimum_);
}

} // namespace gradijent
