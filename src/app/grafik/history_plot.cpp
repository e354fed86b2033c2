#include "app/grafik/history_plot.hpp"

#include "plot/gradient_arrow.hpp"
#include "plot/plot_painter.hpp"
#include "plot/plot_style.hpp"
#include "plot/view_navigation.hpp"

#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace gradijent {

namespace {

// One notch of a mouse wheel, and one press of + or -.
constexpr double kZoomStep = 1.25;
// A press that moves less than this is a click, not a drag.
constexpr double kClickSlack = 4.0;
// How far from a path point a click still chooses it.
constexpr double kClickReach = 8.0;

} // namespace

HistoryPlot::HistoryPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("HistoryPlot");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::WheelFocus);
    // The plane point under the cursor is told as the mouse moves, pressed or not.
    setMouseTracking(true);
}

void HistoryPlot::SetHistory(std::shared_ptr<const IterationHistory> history) {
    history_ = std::move(history);
    path_ = history_ ? PathOf(*history_) : QPolygonF{};
    optimum_.reset();
    pathRegion_ = RegionAroundPath(path_);
    chosenRegion_.reset();
    scene_.reset();
    selected_ = -1;
    update();
}

void HistoryPlot::SetOptimum(std::optional<QPointF> optimum) {
    optimum_ = optimum;
    QPolygonF shown = path_;
    if (optimum_)
        shown << *optimum_;
    pathRegion_ = RegionAroundPath(shown);
    scene_.reset();
    update();
}

PlotView HistoryPlot::ViewFor(int width, int height) const {
    // Room for every legend entry the run can show, so the area does not jump with the
    // region.
    LegendParts legend;
    if (history_) {
        for (const std::string& g : history_->constraintTexts)
            legend.feasible = legend.boundary = legend.boundary || (!g.empty() && g != kAbsent);
    }
    legend.optimum = optimum_.has_value();
    const double header = HeaderHeight(font(), width, Title(), legend);
    return gradijent::ViewFor(chosenRegion_.value_or(pathRegion_), width, height, header);
}

QImage HistoryPlot::Render(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font());
    Paint(painter, width, height);
    return image;
}

QImage HistoryPlot::RenderRun(int width, int height) {
    const int selected = selected_;
    selected_ = -1;
    QImage image = Render(width, height);
    selected_ = selected;
    return image;
}

void HistoryPlot::ZoomAt(const QPointF& pixel, double factor) {
    const PlotView view = View();
    const QPointF fixed = view.toPixels.inverted().map(pixel);
    chosenRegion_ = ZoomedAbout(view.region, fixed, factor);
    update();
}

void HistoryPlot::PanBy(const QPointF& delta) {
    const PlotView view = View();
    if (!panning_) {
        const PlotScene& scene = SceneFor(view);
        panLegend_ = {!scene.feasible.empty(), false};
        for (const ConstraintBoundary& boundary : scene.boundaries)
            panLegend_.boundary = panLegend_.boundary || !boundary.lines.empty();
        const qreal ratio = devicePixelRatioF();
        panImage_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        panImage_.setDevicePixelRatio(ratio);
        QPainter painter(&panImage_);
        painter.setFont(font());
        Paint(painter, width(), height());
        panAnchor_ = view.region.center();
        panAnchorPixel_ = view.toPixels.map(panAnchor_);
    }
    chosenRegion_ = PannedByPixels(view.region, view.toPixels, delta);
    panning_ = true;
    update();
}

void HistoryPlot::EndPan() {
    panning_ = false;
    panImage_ = QImage();
    update();
}

void HistoryPlot::ResetView() {
    chosenRegion_.reset();
    update();
}

void HistoryPlot::SelectRow(int row) {
    const int chosen = row >= 0 && row < path_.size() ? row : -1;
    if (chosen == selected_)
        return;
    selected_ = chosen;
    update();
}

void HistoryPlot::SetPenalised(bool penalised) {
    penalised_ = penalised;
    update();
}

std::string HistoryPlot::ContourObjective() const {
    if (!history_)
        return {};
    if (!penalised_ || history_->rows.empty())
        return history_->objectiveText;
    const std::size_t row =
        selected_ >= 0 ? static_cast<std::size_t>(selected_) : history_->rows.size() - 1;
    return std::string(ObjectiveAtRow(*history_, row));
}

QString HistoryPlot::Title() const {
    if (!history_)
        return {};
    if (penalised_ && !history_->rows.empty()) {
        // The iteration whose working the pane shows for the row: the one that leaves the
        // point, or for the last point the one that reached it.
        const HistoryRow& row = selected_ >= 0 ? history_->rows[static_cast<std::size_t>(selected_)]
                                               : history_->rows.back();
        const long k = row.left ? row.k + 1 : row.k;
        return QString("F sa kaznama u iteraciji %1").arg(k);
    }
    return "F(X,Y)=" + QString::fromStdString(history_->objectiveText);
}

void HistoryPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, width(), height());
}

const PlotScene& HistoryPlot::SceneFor(const PlotView& view) {
    const GridSize cells = GridSizeFor(view.area);
    std::string objective = ContourObjective();
    const bool stale = !scene_ || scene_->region != view.region ||
                       cells.columns != sceneCells_.columns || cells.rows != sceneCells_.rows ||
                       objective != sceneObjective_;
    // While a drag goes on, the lines already built are only moved with the plane.
    if (stale && !(panning_ && scene_ && objective == sceneObjective_)) {
        scene_ = history_ ? BuildPlotScene(*history_, view.region, cells, objective) : PlotScene{};
        sceneCells_ = cells;
        sceneObjective_ = std::move(objective);
    }
    return *scene_;
}

void HistoryPlot::Paint(QPainter& painter, int width, int height) {
    const PlotView view = ViewFor(width, height);
    if (panning_ && !panImage_.isNull() && QSize(width, height) == size()) {
        // A drag only translates the plane: the picture of its start, shifted, is exact
        // where it has lines; the parts newly shown fill in when the drag ends.
        painter.fillRect(QRectF(0, 0, width, height), plot_style::kBackground);
        painter.save();
        painter.setClipRect(view.area);
        painter.drawImage(view.toPixels.map(panAnchor_) - panAnchorPixel_, panImage_);
        painter.restore();
        PaintFrame(painter, width, view, Title(), panLegend_);
        return;
    }
    PaintPlot(painter, width, height, view, SceneFor(view), path_, Title(), selected_, optimum_);
    // The direction the selected point's move took, before |h| and the sign of the search.
    if (history_ && selected_ >= 0 && selected_ < static_cast<int>(history_->rows.size())) {
        const HistoryRow& row = history_->rows[static_cast<std::size_t>(selected_)];
        if (row.left) {
            PaintGradientArrow(painter, view, QPointF(row.x, row.y), QPointF(row.gradX, row.gradY));
        }
    }
}

void HistoryPlot::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0.0)
        ZoomAt(event->position(), std::pow(kZoomStep, notches));
    event->accept();
}

void HistoryPlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
    pressAt_ = event->position();
    lastDrag_ = pressAt_;
}

void HistoryPlot::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const PlotView view = View();
    if (view.area.contains(at))
        emit CursorMoved(view.toPixels.inverted().map(at));
    else
        emit CursorMoved(std::nullopt);
    if (!pressed_)
        return QWidget::mouseMoveEvent(event);
    if (!panning_ && QLineF(pressAt_, at).length() < kClickSlack)
        return;
    PanBy(at - lastDrag_);
    lastDrag_ = at;
}

void HistoryPlot::leaveEvent(QEvent* event) {
    emit CursorMoved(std::nullopt);
    QWidget::leaveEvent(event);
}

void HistoryPlot::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    if (panning_) {
        EndPan();
        return;
    }
    const int row = PathPointNear(path_, View().toPixels, event->position(), kClickReach);
    if (row >= 0) {
        SelectRow(row);
        emit RowClicked(row);
    }
}

void HistoryPlot::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        ResetView();
}

void HistoryPlot::keyPressEvent(QKeyEvent* event) {
    const QPointF middle = View().area.center();
    switch (event->key()) {
    case Qt::Key_Home:
        ResetView();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomAt(middle, kZoomStep);
        break;
    case Qt::Key_Minus:
        ZoomAt(middle, 1.0 / kZoomStep);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace gradijent
