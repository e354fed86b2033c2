#pragma once

#include "plot/plane.hpp"
#include "plot/plot_scene.hpp"
#include "solver/iteration_history.hpp"

#include <QImage>
#include <QPolygonF>
#include <QWidget>

#include <memory>
#include <optional>

namespace gradijent {

// The contour plot of a run: the objective's level lines, the constraints and the path.
// The lines of the plane are built once per plot region and only mapped at a repaint.
class HistoryPlot : public QWidget {
    Q_OBJECT
  public:
    explicit HistoryPlot(QWidget* parent = nullptr);

    void SetHistory(std::shared_ptr<const IterationHistory> history);
    // The true optimum of the run's task, marked in the plot and kept in its region;
    // none for a task without one.
    void SetOptimum(std::optional<QPointF> optimum);

    // How the task's plane lies on a widget or image of this size.
    PlotView ViewFor(int width, int height) const;
    PlotView View() const { return ViewFor(width(), height()); }

    // The plot drawn into an image of the given size, as the widget draws itself.
    QImage Render(int width, int height);

    QSize sizeHint() const override { return {640, 400}; }
    QSize minimumSizeHint() const override { return {240, 180}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Paint(QPainter& painter, int width, int height);
    const PlotScene& SceneFor(const PlotView& view);

    std::shared_ptr<const IterationHistory> history_;
    QPolygonF path_;
    std::optional<QPointF> optimum_;
    QRectF pathRegion_;
    std::optional<PlotScene> scene_;
    GridSize sceneCells_;
};

} // namespace gradijent
