/*
 * Builds the plot's scene in plain geometry types and hands it on in Qt types. The visible region
 * goes to the plain builder through ToPlain, and the finished scene comes back through ToQt, so
 * the geometry code needs no Qt.
 */
#include "plot/plot_scene.hpp"

#include "plot/qt_geometry.hpp"

namespace gradijent {

// Contours and boundaries keep their order, and each keeps its level value or constraint number
// beside its converted lines.
PlotScene ToQt(const geometry::PlotScene& scene) {
    PlotScene qt;
    qt.region = ToQt(scene.region);
    qt.contours.reserve(scene.contours.size());
    for (const geometry::ContourLevel& level : scene.contours)
        qt.contours.push_back({level.value, ToQt(level.lines)});
    qt.boundaries.reserve(scene.boundaries.size());
    for (const geometry::ConstraintBoundary& boundary : scene.boundaries)
        qt.boundaries.push_back({boundary.number, ToQt(boundary.lines)});
    qt.feasible = ToQt(scene.feasible);
    return qt;
}

GridSize GridSizeFor(const QRectF& area) {
    return geometry::GridSizeFor(ToPlain(area));
}

// Contours follow the history's own objective text; the constraints come from the history in both
// overloads.
PlotScene BuildPlotScene(const IterationHistory& history, const QRectF& region, GridSize cells) {
    return BuildPlotScene(history, region, cells, history.objectiveText);
}

PlotScene BuildPlotScene(const IterationHistory& history, const QRectF& region, GridSize cells,
                         std::string_view objective) {
    return ToQt(
        geometry::BuildPlotScene(objective, history.constraintTexts, ToPlain(region), cells));
}

} // namespace gradijent
