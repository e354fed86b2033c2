#pragma once

#include "plot/plane.hpp"
#include "plot/plot_scene.hpp"
#include "plot/step_highlight.hpp"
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

    // How the task's plane lies on a widget or image of this size.
    PlotView ViewFor(int width, int height) const;
    PlotView View() const { return ViewFor(width(), height()); }

    // The iteration picked in the table, drawn over the plot; none clears it.
    void SetHighlight(std::optional<StepHighlight> step);
    const std::optional<StepHighlight>& Highlight() const { return highlight_; }

    // The plot drawn into an image of the given size, as the widget draws itself; the
    // picked iteration only when asked, so that saved pictures show the run alone.
    QImage Render(int width, int height, bool withHighlight = false);

    QSize sizeHint() const override { return {640, 400}; }
    QSize minimumSizeHint() const override { return {240, 180}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Paint(QPainter& painter, int width, int height, bool withHighlight);
    const PlotScene& SceneFor(const PlotView& view);

    std::shared_ptr<const IterationHistory> history_;
    QPolygonF path_;
    QRectF pathRegion_;
    std::optional<PlotScene> scene_;
    GridSize sceneCells_;
    std::optional<StepHighlight> highlight_;
};

} // namespace gradijent
