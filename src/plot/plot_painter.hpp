#pragma once

#include "geometry/plane.hpp"
#include "geometry/plot_scene.hpp"

#include <QString>

#include <optional>

class QFont;
class QPainter;

namespace gradijent {

// What the legend lists besides the path and its two ends.
struct LegendParts {
    bool feasible = false;
    bool boundary = false;
    bool optimum = false;
    bool methodPoints = false;
};

void PaintFrame(QPainter& painter, int width, const geometry::PlotView& view, const QString& title,
                LegendParts legend);

// The height above the plot area that the title and the legend take in a widget of this
// width: one line when both fit beside each other over the plot area, otherwise the
// title on a line of its own and the legend wrapped below it.
double HeaderHeight(const QFont& font, int widgetWidth, const QString& title, LegendParts legend);

// The whole plot into a painter of the given size, from the plain geometry of the view,
// the scene and the path (in the task's coordinates), mapped to pixels here: the feasible region,
// the labelled contour lines, the constraint boundaries and the path inside the plot area, then the
// frame, the axes and the legend around it.
// The point of the selected row (an index into the path, or -1 for none) is ringed and
// the move that left it drawn over the path. The true optimum of the task, when it has
// one, is marked with a diamond over everything else. A start point being dragged has its
// disc at `start` (on the plane), ahead of the path that is still the old start's. The
// method's points (a practice session's, where the student's own differ) are faint rings
// beneath the path.
void PaintPlot(QPainter& painter, int width, int height, const geometry::PlotView& view,
               const geometry::PlotScene& scene, const geometry::Polyline& path,
               const QString& title, int selected = -1,
               const std::optional<geometry::Point>& optimum = std::nullopt,
               const std::optional<geometry::Point>& start = std::nullopt,
               const geometry::Polyline& methodPoints = {});

} // namespace gradijent
