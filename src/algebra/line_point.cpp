#include "algebra/line_step.hpp"

#include "poly/number_text.hpp"

namespace gradijent {

namespace {

// cur + grad*h; a coordinate of 0 is left out, and a negative gradient
// component brings its own "-" to join the two terms.
std::string LineCoordinate(float cur, float grad) {
    std::string line = NumberText(cur);
    if (grad == 0.0f) {
        return line;
    }
    std::string d = NumberText(grad) + "h";
    if (cur == 0.0f) {
        return d;
    }
    if (grad > 0.0f) {
        line.push_back('+');
    }
    return line + d;
}

} // namespace

LinePoint BuildLinePoint(float curX, float curY, float gradX, float gradY) {
    return {LineCoordinate(curX, gradX), LineCoordinate(curY, gradY)};
}

} // namespace gradijent
