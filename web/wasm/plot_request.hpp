#pragma once

#include <nlohmann/json.hpp>

namespace gradijent::web {

// The page's plot of a run, from the plot geometry the desktop paints with: the region
// around the path fitted to the pixel area, the objective's contour lines, each
// constraint's boundary g = 0, the feasible region as polygons and the ticks of both
// axes with their labels, all in the task's coordinates.
//
// Request: {"objective", "constraints": [g or "N"], "path": [[x, y], ...] (its extremes
// are enough), "width", "height" (of the plot area in pixels), "xTicks", "yTicks" (about
// how many), "view" (optional: {xMin, xMax, yMin, yMax}, the region shown instead of the
// fitted one), "zoom" (optional: {x, y, factor}, the region scaled by 1/factor about x, y)}.
// Answer: {"region": {xMin, xMax, yMin, yMax}, "contours": [{"level", "text", "lines"}],
// "boundaries": [{"constraint", "lines"}], "feasible": polygons, "xTicks", "yTicks":
// [{"value", "text"}]}; every line or polygon a flat array x0, y0, x1, y1, ...
nlohmann::ordered_json PlotAnswer(const nlohmann::ordered_json& request);

} // namespace gradijent::web
