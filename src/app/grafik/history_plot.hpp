#pragma once

#include "geometry/plane.hpp"
#include "geometry/plot_scene.hpp"
#include "plot/plot_painter.hpp"
#include "solver/iteration_history.hpp"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace gradijent {

// The contour plot of a run: the objective's level lines, the constraints and the path.
// The lines of the plane are built once per plot region and only mapped at a repaint.
// The wheel zooms about the cursor, a drag pans, a double click or Home shows the whole
// path again, + and - zoom about the middle; a click on a path point chooses its row. A
// drag that begins on the start point's disc moves the start point instead of the plane.
class HistoryPlot : public QWidget {
    Q_OBJECT
  public:
    explicit HistoryPlot(QWidget* parent = nullptr);

    // keepView: the region on view stays, as for the run of a dragged start point, which
    // must stay under the pointer.
    void SetHistory(std::shared_ptr<const IterationHistory> history, bool keepView = false);
    // The true optimum of the run's task, marked in the plot and kept in its region;
    // none for a task without one.
    void SetOptimum(std::optional<QPointF> optimum);

    // How the task's plane lies on a widget or image of this size.
    geometry::PlotView ViewFor(int width, int height) const;
    geometry::PlotView View() const { return ViewFor(width(), height()); }

    // The plot drawn into an image of the given size, as the widget draws itself.
    QImage Render(int width, int height);
    // The run as a saved picture shows it: drawn as Render draws it, without the selection.
    QImage RenderRun(int width, int height);

    // The region shown scaled by 1/factor about the plane point under the pixel.
    void ZoomAt(const QPointF& pixel, double factor);
    // The plane follows a drag by the pixel delta; the contours of the newly shown
    // parts come when the drag ends (EndPan), so that the drag itself stays smooth.
    void PanBy(const QPointF& delta);
    void EndPan();
    // Back to the whole path.
    void ResetView();

    // The row whose point is ringed, with the move that left it; -1 for none.
    void SelectRow(int row);
    int SelectedRow() const { return selected_; }

    // Contours of the objective as it stood at the selected row (the last one when none
    // is selected): the user's F with the penalties appended so far.
    void SetPenalised(bool penalised);
    bool Penalised() const { return penalised_; }
    // The line above the plot: F as typed, or the iteration whose penalised F it shows.
    QString Title() const;

    // The lines drawn for the current view.
    const geometry::PlotScene& Scene() { return SceneFor(View()); }

    // Where the start point's disc is drawn, in pixels; none without a path.
    std::optional<QPointF> StartPixel() const;
    bool DraggingStart() const { return draggingStart_; }

    QSize sizeHint() const override { return {640, 400}; }
    // Low enough that the rows under it (the stepper, the live sliders, the line about the
    // solution) and the table still fit a small screen at twice the scale.
    QSize minimumSizeHint() const override { return {240, 160}; }

  signals:
    // A click near a path point; the point's row.
    void RowClicked(int row);
    // The plane point under the cursor, none when the cursor is outside the plot area.
    void CursorMoved(std::optional<QPointF> point);
    // The start point dragged to (x, y), as its fields take them; told at each move that
    // changes them.
    void StartDragged(const QString& x, const QString& y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Paint(QPainter& painter, int width, int height);
    const geometry::PlotScene& SceneFor(const geometry::PlotView& view);
    std::string ContourObjective() const;
    bool OnStart(const QPointF& pixel) const;
    void DragStartTo(const QPointF& pixel);

    std::shared_ptr<const IterationHistory> history_;
    geometry::Polyline path_;
    std::optional<geometry::Point> optimum_;
    geometry::Rect pathRegion_;
    std::optional<geometry::Rect> chosenRegion_; // after a zoom or a pan
    std::optional<geometry::PlotScene> scene_;
    geometry::GridSize sceneCells_;
    std::string sceneObjective_;
    bool panning_ = false;
    // While a drag goes on, the plot as it was when the drag began, moved with the plane;
    // the frame and its ticks are drawn afresh over it.
    QImage panImage_;
    geometry::Point panAnchor_; // a point of the plane
    QPointF panAnchorPixel_;    // where it was on panImage_
    LegendParts panLegend_;
    bool pressed_ = false;
    QPointF pressAt_;
    QPointF lastDrag_;
    int selected_ = -1;
    bool penalised_ = false;
    bool startGrabbed_ = false;  // the press was on the start's disc
    bool draggingStart_ = false; // and the pointer has moved since
    // Where the dragged start was let go, until the run of that start comes.
    std::optional<geometry::Point> draggedStart_;
    QString draggedX_;
    QString draggedY_;
};

} // namespace gradijent
