/*
 * Answers the page's plot request with a region, contour lines, constraint boundaries, feasible
 * polygons and axis ticks. The region is settled first, in a fixed order: fitted to the path,
 * replaced by a usable view, then scaled by a zoom. The scene and the ticks are both made from
 * that final region, and the helpers above the entry point turn request arrays into geometry and
 * geometry into flat JSON arrays.
 */
#include "plot_request.hpp"

#include "geometry/nice_numbers.hpp"
#include "geometry/plane.hpp"
#include "geometry/plot_scene.hpp"
#include "geometry/view_navigation.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace gradijent::web {

namespace {

using Json = nlohmann::ordered_json;
using namespace gradijent::geometry;

Polyline PathOf(const Json& request) {
    Polyline path;
    if (const auto it = request.find("path"); it != request.end() && it->is_array()) {
        for (const Json& point : *it) {
            // Anything but a pair of numbers is skipped, for example [1, null], which is how
            // JSON.stringify writes a NaN or infinite coordinate.
            if (point.is_array() && point.size() == 2 && point[0].is_number() &&
                point[1].is_number())
                path.push_back({point[0].get<double>(), point[1].get<double>()});
        }
    }
    return path;
}

std::vector<std::string> ConstraintsOf(const Json& request) {
    std::vector<std::string> constraints;
    if (const auto it = request.find("constraints"); it != request.end() && it->is_array()) {
        // An entry that is not a string becomes an empty text instead of being dropped, so the
        // constraints after it keep their positions.
        for (const Json& g : *it)
            constraints.push_back(g.is_string() ? g.get<std::string>() : std::string());
    }
    return constraints;
}

// Flat, x0, y0, x1, y1, ...: a contour of a fine grid has thousands of points.
Json Flat(const Polyline& line) {
    // The points (1, 2) and (3, 4) become [1, 2, 3, 4].
    Json numbers = Json::array();
    for (const Point p : line) {
        numbers.push_back(p.x);
        numbers.push_back(p.y);
    }
    return numbers;
}

Json FlatLines(const std::vector<Polyline>& lines) {
    Json all = Json::array();
    for (const Polyline& line : lines)
        all.push_back(Flat(line));
    return all;
}

Json Ticks(double low, double high, int wanted) {
    Json ticks = Json::array();
    for (const double value : AxisTicks(low, high, wanted))
        ticks.push_back({{"value", value}, {"text", LabelText(value)}});
    return ticks;
}

} // namespace

Json PlotAnswer(const Json& request) {
    // At least one pixel each way, so the aspect is never taken from a zero or negative size. The
    // default applies only to a missing key; a value of another type makes value() throw.
    const double width = std::max(1.0, request.value("width", 400.0));
    const double height = std::max(1.0, request.value("height", 300.0));
    Rect region = FitToAspect(RegionAroundPath(PathOf(request)), width, height);
    // A view the user zoomed or panned replaces the fitted one; a zoom about a point goes
    // through the desktop's navigation, which keeps the region within what Single resolves.
    if (const auto it = request.find("view"); it != request.end() && it->is_object()) {
        const Rect view = Rect::FromEdges(it->value("xMin", 0.0), it->value("xMax", 1.0),
                                          it->value("yMin", 0.0), it->value("yMax", 1.0));
        // A view without a positive width and height is ignored and the fitted region stays.
        if (view.width > 0 && view.height > 0)
            region = view;
    }
    // Comes after the view because it scales whichever region is current, so a request may carry
    // both. A factor of zero or less is ignored.
    if (const auto it = request.find("zoom"); it != request.end() && it->is_object()) {
        const double factor = it->value("factor", 1.0);
        if (factor > 0)
            region = ZoomedAbout(region, {it->value("x", 0.0), it->value("y", 0.0)}, factor);
    }
    const std::string objective = request.value("objective", std::string());
    // The grid size follows from the pixel area, not from the region, so zooming does not change
    // it.
    const PlotScene scene = BuildPlotScene(objective, ConstraintsOf(request), region,
                                           GridSizeFor(Rect{0.0, 0.0, width, height}));

    Json answer;
    // Sent back because view and zoom may have changed it, under the same keys that "view" takes.
    // The top edge is the smaller y here, so top goes to yMin.
    answer["region"] = {{"xMin", region.left},
                        {"xMax", region.Right()},
                        {"yMin", region.top},
                        {"yMax", region.Bottom()}};
    Json contours = Json::array();
    for (const ContourLevel& level : scene.contours) {
        contours.push_back({{"level", level.value},
                            {"text", LabelText(level.value)},
                            {"lines", FlatLines(level.lines)}});
    }
    answer["contours"] = std::move(contours);
    Json boundaries = Json::array();
    for (const ConstraintBoundary& boundary : scene.boundaries)
        boundaries.push_back(
            {{"constraint", boundary.number}, {"lines", FlatLines(boundary.lines)}});
    answer["boundaries"] = std::move(boundaries);
    answer["feasible"] = FlatLines(scene.feasible);
    answer["xTicks"] = Ticks(region.left, region.Right(), std::max(1, request.value("xTicks", 5)));
    answer["yTicks"] = Ticks(region.top, region.Bottom(), std::max(1, request.value("yTicks", 5)));
    return answer;
}

} // namespace gradijent::web
