/*
 * Draws a run's path over the objective's contours and lets the mouse and keys zoom, pan, choose a
 * row or move the start. Handlers change a little state (the chosen region, the selected row, the
 * dragged start) and ask for a repaint; painting then derives the view from that state and takes
 * the contour lines from a one-entry cache. SetHistory clears the optimum, so SetOptimum has to
 * come after it. A left press ends as a start drag, a pan or a click, and the release tells them
 * apart by the flags set on the way.
 */
#include "app/grafik/history_plot.hpp"

#include "geometry/start_drag.hpp"
#include "geometry/view_navigation.hpp"
#include "plot/gradient_arrow.hpp"
#include "plot/plot_painter.hpp"
#include "plot/plot_style.hpp"
#include "plot/qt_geometry.hpp"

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
// How far from the start's disc a press still takes it.
constexpr double kStartGrab = 12.0;

} // namespace

HistoryPlot::HistoryPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("HistoryPlot");
    // Qt does not clear the widget before paintEvent, so Paint has to cover the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::WheelFocus);
    // The plane point under the cursor is told as the mouse moves, pressed or not.
    setMouseTracking(true);
}

void HistoryPlot::SetHistory(std::shared_ptr<const IterationHistory> history, bool keepView) {
    // Reads the old path and its region, so it must run before both are replaced below. With no
    // region chosen yet, the old path's region is frozen as the chosen one; otherwise the new path
    // would shift the view.
    if (keepView && !path_.empty())
        chosenRegion_ = chosenRegion_.value_or(pathRegion_);
    else
        chosenRegion_.reset();
    history_ = std::move(history);
    path_ = history_ ? geometry::PathOf(*history_) : geometry::Polyline{};
    optimum_.reset();
    pathRegion_ = geometry::RegionAroundPath(path_);
    // SceneFor compares region, grid and objective but not the constraint texts, so a new run has
    // to drop the scene here.
    scene_.reset();
    selected_ = -1;
    // A start still held follows the pointer; one let go is now the path's own.
    if (!draggingStart_)
        draggedStart_.reset();
    update();
}

// The dragged start takes precedence over the path's first point, so the disc stays where it was
// dropped until SetHistory brings the new path.
std::optional<QPointF> HistoryPlot::StartPixel() const {
    const std::optional<geometry::Point> start =
        draggedStart_ ? draggedStart_
                      : (path_.empty() ? std::nullopt : std::optional<geometry::Point>(path_[0]));
    if (!start || !geometry::IsFinite(*start))
        return std::nullopt;
    return ToQt(View().toPixels.Map(*start));
}

bool HistoryPlot::OnStart(const QPointF& pixel) const {
    const std::optional<QPointF> start = StartPixel();
    return start && QLineF(*start, pixel).length() <= kStartGrab;
}

void HistoryPlot::DragStartTo(const QPointF& pixel) {
    const geometry::PlotView view = View();
    const auto dragged = geometry::DraggedStart(view, ToPlain(pixel));
    const auto toPlane = view.toPixels.Inverted();
    if (!dragged || !toPlane)
        return;
    // The point goes back to the plane from pixels, so the disc sits where DraggedStart put it
    // rather than exactly under the pointer.
    draggedStart_ = toPlane->Map(dragged->at);
    update();
    const QString x = QString::fromStdString(dragged->x);
    const QString y = QString::fromStdString(dragged->y);
    // Several pixels can give the same field texts; the disc is still repainted for them, but
    // listeners hear only of a changed text.
    if (x == draggedX_ && y == draggedY_)
        return;
    draggedX_ = x;
    draggedY_ = y;
    emit StartDragged(x, y);
}

void HistoryPlot::SetOptimum(std::optional<QPointF> optimum) {
    optimum_ = optimum ? std::optional<geometry::Point>(ToPlain(*optimum)) : std::nullopt;
    // The optimum widens a copy: path_ itself must keep one point per row, since rows index it. A
    // chosen region still overrides the widened one.
    geometry::Polyline shown = path_;
    if (optimum_)
        shown.push_back(*optimum_);
    pathRegion_ = geometry::RegionAroundPath(shown);
    scene_.reset();
    update();
}

geometry::PlotView HistoryPlot::ViewFor(int width, int height) const {
    // Room for every legend entry the run can show, so the area does not jump with the
    // region.
    LegendParts legend;
    if (history_) {
        // One constraint that is neither empty nor kAbsent sets both entries, and they stay set
        // for the rest of the loop.
        for (const std::string& g : history_->constraintTexts)
            legend.feasible = legend.boundary = legend.boundary || (!g.empty() && g != kAbsent);
    }
    legend.optimum = optimum_.has_value();
    const double header = HeaderHeight(font(), width, Title(), legend);
    return geometry::ViewFor(chosenRegion_.value_or(pathRegion_), width, height, header);
}

QImage HistoryPlot::Render(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font());
    Paint(painter, width, height);
    return image;
}

// The selection is set aside directly, not through SelectRow, so no repaint is asked for. With
// penalised contours this also switches the objective and title to the last row, and the cached
// scene may be rebuilt for it.
QImage HistoryPlot::RenderRun(int width, int height) {
    const int selected = selected_;
    selected_ = -1;
    QImage image = Render(width, height);
    selected_ = selected;
    return image;
}

void HistoryPlot::ZoomAt(const QPointF& pixel, double factor) {
    const geometry::PlotView view = View();
    // A scale the plane can no longer be told from zero at keeps the region.
    const auto toPlane = view.toPixels.Inverted();
    if (!toPlane)
        return;
    chosenRegion_ = geometry::ZoomedAbout(view.region, toPlane->Map(ToPlain(pixel)), factor);
    update();
}

void HistoryPlot::PanBy(const QPointF& delta) {
    const geometry::PlotView view = View();
    // Only the first step of a pan takes the picture. panning_ must still be false here: Paint
    // would otherwise take its shortcut and draw panImage_ onto itself.
    if (!panning_) {
        const geometry::PlotScene& scene = SceneFor(view);
        panLegend_ = {!scene.feasible.empty(), false};
        for (const geometry::ConstraintBoundary& boundary : scene.boundaries)
            panLegend_.boundary = panLegend_.boundary || !boundary.lines.empty();
        // The picture holds device pixels but is painted in widget units: at a ratio of 2, a 640
        // by 400 widget gets 1280 by 800 pixels and stays sharp.
        const qreal ratio = devicePixelRatioF();
        panImage_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        panImage_.setDevicePixelRatio(ratio);
        QPainter painter(&panImage_);
        painter.setFont(font());
        Paint(painter, width(), height());
        // The region's centre serves as a landmark: how far its pixel has moved since now is how
        // far Paint shifts the picture.
        panAnchor_ = view.region.Centre();
        panAnchorPixel_ = ToQt(view.toPixels.Map(panAnchor_));
    }
    chosenRegion_ = geometry::PannedByPixels(view.region, view.toPixels, ToPlain(delta));
    panning_ = true;
    update();
}

// With the picture gone, the next repaint goes through SceneFor, which finds the region changed
// and builds the lines for it.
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
    // For a path of 5 points, rows 0 to 4 are taken and 5 or -2 becomes -1. No signal is sent, so
    // a caller that follows RowClicked gets no echo.
    const int chosen = row >= 0 && static_cast<std::size_t>(row) < path_.size() ? row : -1;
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
        // A row with k = 3 that was left gives iteration 4; a last row with k = 3 that was not
        // left gives 3.
        const long k = row.left ? row.k + 1 : row.k;
        return QString("F sa kaznama u iteraciji %1").arg(k);
    }
    return "F(X,Y)=" + QString::fromStdString(history_->objectiveText);
}

void HistoryPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, width(), height());
}

// Returns the cached lines, rebuilding them when region, grid or objective differ. The reference
// holds only until the next rebuild or reset, so it must not be kept.
const geometry::PlotScene& HistoryPlot::SceneFor(const geometry::PlotView& view) {
    const geometry::GridSize cells = geometry::GridSizeFor(view.area);
    std::string objective = ContourObjective();
    const bool stale = !scene_ || scene_->region != view.region ||
                       cells.columns != sceneCells_.columns || cells.rows != sceneCells_.rows ||
                       objective != sceneObjective_;
    // While a drag goes on, the lines already built are only moved with the plane.
    if (stale && !(panning_ && scene_ && objective == sceneObjective_)) {
        scene_ = history_ ? geometry::BuildPlotScene(objective, history_->constraintTexts,
                                                     view.region, cells)
                          : geometry::PlotScene{};
        sceneCells_ = cells;
        sceneObjective_ = std::move(objective);
    }
    return *scene_;
}

void HistoryPlot::Paint(QPainter& painter, int width, int height) {
    const geometry::PlotView view = ViewFor(width, height);
    // The picture fits only the widget's own size, so an image rendered at another size during a
    // pan is drawn in full.
    if (panning_ && !panImage_.isNull() && QSize(width, height) == size()) {
        // A drag only translates the plane: the picture of its start, shifted, is exact
        // where it has lines; the parts newly shown fill in when the drag ends.
        painter.fillRect(QRectF(0, 0, width, height), plot_style::kBackground);
        painter.save();
        // The clip keeps the picture's old title and ticks out of the margins, where PaintFrame
        // draws the current ones.
        painter.setClipRect(ToQt(view.area));
        // If the anchor was at (320, 200) and now maps to (350, 200), the picture is drawn 30
        // pixels to the right.
        painter.drawImage(ToQt(view.toPixels.Map(panAnchor_)) - panAnchorPixel_, panImage_);
        painter.restore();
        PaintFrame(painter, width, view, Title(), panLegend_);
        return;
    }
    PaintPlot(painter, width, height, view, SceneFor(view), path_, Title(), selected_, optimum_,
              draggedStart_);
    // The direction the selected point's move took, before |h| and the sign of the search.
    if (history_ && selected_ >= 0 && selected_ < static_cast<int>(history_->rows.size())) {
        const HistoryRow& row = history_->rows[static_cast<std::size_t>(selected_)];
        if (row.left) {
            PaintGradientArrow(painter, view, {row.x, row.y}, {row.gradX, row.gradY});
        }
    }
}

void HistoryPlot::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 units per notch: 240 zooms by 1.25 squared, 1.5625, and -120 by 0.8. Finer
    // wheels give fractions of a notch, which the power handles smoothly.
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
    startGrabbed_ = OnStart(pressAt_);
    if (startGrabbed_) {
        // Forgetting the last texts makes the first move of this drag report, even if it lands
        // where the previous drag ended.
        draggedX_.clear();
        draggedY_.clear();
    }
}

void HistoryPlot::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const geometry::PlotView view = View();
    const auto toPlane = view.toPixels.Inverted();
    if (toPlane && ToQt(view.area).contains(at))
        emit CursorMoved(ToQt(toPlane->Map(ToPlain(at))));
    else
        emit CursorMoved(std::nullopt);
    if (!pressed_) {
        // The start's disc can be taken.
        if (OnStart(at))
            setCursor(Qt::OpenHandCursor);
        else
            unsetCursor();
        return QWidget::mouseMoveEvent(event);
    }
    if (startGrabbed_) {
        // A start drag has no slack: the first pixel of movement begins it, and coming back to the
        // press point does not end it.
        if (at != pressAt_ || draggingStart_) {
            draggingStart_ = true;
            setCursor(Qt::ClosedHandCursor);
            DragStartTo(at);
        }
        return;
    }
    // Below the slack lastDrag_ stays at the press, so nothing is lost: a move of 3 pixels does
    // nothing, and at 5 the whole 5 are panned. Once panning, short distances from the press count
    // too.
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
    startGrabbed_ = false;
    if (draggingStart_) {
        // draggedStart_ is kept on purpose; SetHistory clears it now that the drag is over.
        draggingStart_ = false;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    if (panning_) {
        EndPan();
        return;
    }
    // Reached only by a press that neither dragged nor panned, including one on the start's disc
    // that never moved.
    const int row =
        geometry::PathPointNear(path_, View().toPixels, ToPlain(event->position()), kClickReach);
    if (row >= 0) {
        // Selected before the signal, so a listener already reads the new row from SelectedRow.
        SelectRow(row);
        emit RowClicked(row);
    }
}

// QWidget's own handler would call mousePressEvent. Without that call pressed_ stays false, and
// the second release does not count as another click.
void HistoryPlot::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        ResetView();
}

void HistoryPlot::keyPressEvent(QKeyEvent* event) {
    const QPointF middle = ToQt(View().area.Centre());
    switch (event->key()) {
    case Qt::Key_Home:
        ResetView();
        break;
    case Qt::Key_Plus:
    // On many keyboards + is Shift and =, so the plain key zooms in as well.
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
