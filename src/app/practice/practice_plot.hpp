#pragma once

#include "analysis/practice/practice_session.hpp"
#include "geometry/plane.hpp"
#include "geometry/plot_scene.hpp"

#include <QImage>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// The contour plot of a practice session: the task's level lines and constraints, and
// the student's own points as the path, the method's point drawn faint beside each one
// that differs from it. The region holds the run's whole path and every point the
// student has, so it moves only when a point of theirs lies outside.
class PracticePlot : public QWidget {
    Q_OBJECT
  public:
    explicit PracticePlot(QWidget* parent = nullptr);

    // The session's task and path as they stand; none clears the plot.
    void SetSession(const PracticeSession* session);

    // The student's path and the method's faint points, in the task's coordinates.
    const geometry::Polyline& Path() const { return path_; }
    const geometry::Polyline& MethodPoints() const { return methodPoints_; }
    QString Title() const;
    geometry::PlotView ViewFor(int width, int height) const;

    // The plot drawn into an image of the given size, as the widget draws itself.
    QImage Render(int width, int height);

    QSize sizeHint() const override { return {420, 360}; }
    // Small enough that the window fits a scaled 1366x900 screen beside the working.
    QSize minimumSizeHint() const override { return {180, 160}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Paint(QPainter& painter, int width, int height);
    const geometry::PlotScene& SceneFor(const geometry::PlotView& view);

    std::string objective_;
    std::vector<std::string> constraints_;
    geometry::Polyline runPath_;
    geometry::Polyline path_;
    geometry::Polyline methodPoints_;
    geometry::Rect region_;
    std::optional<geometry::PlotScene> scene_;
    geometry::GridSize sceneCells_;
};

} // namespace gradijent
