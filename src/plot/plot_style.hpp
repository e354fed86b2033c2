#pragma once

#include <QColor>

namespace gradijent::plot_style {

// Opaque colours, so a test can find the markers' pixels by colour alone.
inline const QColor kBackground{255, 255, 255};
inline const QColor kFeasible{214, 238, 214};
inline const QColor kFrame{70, 70, 70};
inline const QColor kBoundary{190, 30, 30};
inline const QColor kPath{20, 40, 160};
inline const QColor kStart{0, 150, 60};
inline const QColor kEnd{230, 110, 0};
inline const QColor kOptimum{200, 0, 170};
inline const QColor kLabelText{40, 40, 40};
// The row chosen in the table: its point and the move that left it.
inline const QColor kSelected{220, 0, 140};
// The method's own point beside a student's point that differs from it: faint.
inline const QColor kMethodPoint{160, 170, 215};
// The gradient's direction at the selected point.
inline const QColor kGradientArrow{0, 160, 170};

// Contour lines run from the lowest level to the highest along this ramp.
inline const QColor kLowContour{60, 110, 200};
inline const QColor kHighContour{150, 110, 60};

constexpr double kMarkerRadius = 6.0;
constexpr double kPointRadius = 2.5;
constexpr double kPathWidth = 2.0;
constexpr double kBoundaryWidth = 2.0;
constexpr double kContourWidth = 1.2;
constexpr double kSelectedWidth = 4.0;

} // namespace gradijent::plot_style
