/*
 * Converts a path to pixels and thins it by distance on the screen, so the result depends on the
 * mapping's size as well as on the path.
 */
#include "app/history/pixel_path.hpp"

#include <cmath>

namespace gradijent {

Polyline PixelPath(const std::vector<PlotPoint>& path, const PlotMapping& mapping,
                   double minDistance) {
    Polyline pixels;
    // path.size() stands for "no finite point". The last finite one has to be known beforehand, so
    // that it is kept however close it lies.
    std::size_t lastFinite = path.size();
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (std::isfinite(path[k].x) && std::isfinite(path[k].y)) {
            lastFinite = k;
        }
    }
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (!std::isfinite(path[k].x) || !std::isfinite(path[k].y)) {
            continue;
        }
        const PlotPoint p = mapping.ToPixels(path[k]);
        if (pixels.empty() || k == lastFinite ||
            std::hypot(p.x - pixels.back().x, p.y - pixels.back().y) >= minDistance) {
            pixels.push_back(p);
        }
    }
    return pixels;
}

} // namespace gradijent
