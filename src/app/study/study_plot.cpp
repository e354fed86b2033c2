/*
 * Draws two curves against |K| on a logarithmic axis: the distance from the optimum, also
 * logarithmic, on the left scale and the iteration count, linear, on the right. SetStudy copies
 * the study and chooses and sorts the rows to draw; AxesFor derives the ranges from those rows,
 * and MarksFor turns them into points. Nothing is cached between paints: paintEvent computes axes
 * and marks anew from the current size, so both always agree.
 */
#include "app/study/study_plot.hpp"

#include "analysis/study/study_constants.hpp"
#include "plot/plot_style.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace gradijent {

namespace {

// Distances below this show as 0.00000 in the table; the axis stops there.
constexpr double kSmallestDistance = 1e-5;
// The margins hold text: distance labels on the left, iteration labels on the right, the two
// captions above, the ticks and "|K|" below.
constexpr int kMarginLeft = 64;
constexpr int kMarginRight = 56;
constexpr int kMarginTop = 28;
constexpr int kMarginBottom = 40;
constexpr double kMarkRadius = 5.0;

// Converted before the sign is dropped, because the smallest long long has no positive
// counterpart.
double Magnitude(long long k) {
    return std::fabs(static_cast<double>(k));
}

// 3 gives "1000", 0 gives "1" and -2 gives "1E-2".
QString PowerText(int exponent) {
    return exponent >= 0 ? QString("1") + QString(exponent, '0') : QString("1E%1").arg(exponent);
}

// An ending without a case of its own gets the triangle. The shapes must match the legend text in
// StudyPanel.
void DrawMark(QPainter& painter, const QPointF& at, StudyEnding ending, const QColor& color) {
    painter.setPen(QPen(color, 2.0));
    painter.setBrush(color);
    const double r = kMarkRadius;
    switch (ending) {
    case StudyEnding::Converged:
        painter.drawEllipse(at, r, r);
        break;
    case StudyEnding::Diverged:
        painter.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
        painter.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
        break;
    case StudyEnding::Bound:
        painter.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
        break;
    default:
        painter.drawPolygon(
            QPolygonF{at + QPointF(0, -r), at + QPointF(r, r), at + QPointF(-r, r)});
        break;
    }
}

} // namespace

// Maps values to pixels inside area. Each high bound must lie above its low one, since the
// differences are divisors; the defaults and AxesFor see to that.
struct StudyPlot::Axes {
    QRectF area;
    double kLow = 0, kHigh = 1;  // log10 |K|
    double dLow = -5, dHigh = 0; // log10 distance
    double iHigh = 1;            // iterations

    // k must be above zero. With kLow 2 and kHigh 4, k = 1000 has the logarithm 3 and lands in the
    // middle.
    double X(double k) const {
        return area.left() + (std::log10(k) - kLow) / (kHigh - kLow) * area.width();
    }
    // A distance of 0 is raised to 1e-5 first, as its logarithm would be minus infinity.
    // Subtracted from the bottom because y grows downwards.
    double DistanceY(double d) const {
        const double v = std::log10(std::max(d, kSmallestDistance));
        return area.bottom() - (v - dLow) / (dHigh - dLow) * area.height();
    }
    double IterationsY(double n) const { return area.bottom() - n / iHigh * area.height(); }
};

StudyPlot::StudyPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("StudyPlot");
    // Qt then does not clear the widget before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StudyPlot::SetStudy(const PenaltyStudy& study) {
    study_ = study;
    drawn_.clear();
    for (std::size_t i = 0; i < study_.rows.size(); ++i) {
        const StudyRow& row = study_.rows[i];
        // Rows left out here stay in study_, which is why drawn_ holds indices into its rows.
        // AxesFor takes the logarithm of |K|, so a K of 0 must not pass.
        if (row.hasPoint && HasPenaltySign(row.constant, study_.task.maximize)) {
            drawn_.push_back(i);
        }
    }
    // The order makes the curves run from left to right and lets AxesFor read the range of K from
    // the first and last entry. Rows of equal |K| keep their order in the study.
    std::stable_sort(drawn_.begin(), drawn_.end(), [this](std::size_t a, std::size_t b) {
        return Magnitude(study_.rows[a].constant) < Magnitude(study_.rows[b].constant);
    });
    update();
}

StudyPlot::Axes StudyPlot::AxesFor(int width, int height) const {
    Axes axes;
    // A widget 100 wide would leave 100 - 64 - 56 = -20; the area is kept at least 1 by 1.
    axes.area = QRectF(kMarginLeft, kMarginTop, std::max(1, width - kMarginLeft - kMarginRight),
                       std::max(1, height - kMarginTop - kMarginBottom));
    if (drawn_.empty()) {
        return axes;
    }
    // Whole decades, so every tick is a power of ten.
    axes.kLow = std::floor(std::log10(Magnitude(study_.rows[drawn_.front()].constant)));
    axes.kHigh = std::ceil(std::log10(Magnitude(study_.rows[drawn_.back()].constant)));
    // A single K of 1000 gives 3 for both ends; widened to 2 and 4, it stands in the middle and X
    // does not divide by zero.
    if (axes.kHigh <= axes.kLow) {
        axes.kLow -= 1;
        axes.kHigh += 1;
    }
    // dMin starts at 1, so the axis reaches down to 1 or lower even if all distances are larger:
    // 20 and 300 give the decades 0 to 3, while 0.003 and 20 give -3 to 2.
    double dMin = 1, dMax = kSmallestDistance;
    for (const std::size_t i : drawn_) {
        const StudyRow& row = study_.rows[i];
        if (row.distance) {
            const double d = std::max(static_cast<double>(*row.distance), kSmallestDistance);
            dMin = std::min(dMin, d);
            dMax = std::max(dMax, d);
        }
        axes.iHigh = std::max(axes.iHigh, static_cast<double>(row.iterationCount));
    }
    axes.dLow = std::floor(std::log10(dMin));
    // At least one decade high: distances that are all 0.01 give -2 to -1. With no distance at
    // all, the starting values give 0 to 1.
    axes.dHigh = std::max(std::ceil(std::log10(dMax)), axes.dLow + 1);
    // A tenth of headroom, rounded up: 25 iterations give 27.5 and so 28.
    axes.iHigh = std::ceil(axes.iHigh * 1.1);
    return axes;
}

// One entry per drawn row, in order of |K|. A row without a distance still gets its iterations
// point, and row is the index into study_.rows, not the place among the marks.
std::vector<StudyPlot::Marks> StudyPlot::MarksFor(int width, int height) const {
    const Axes axes = AxesFor(width, height);
    std::vector<Marks> marks;
    for (const std::size_t i : drawn_) {
        const StudyRow& row = study_.rows[i];
        Marks m;
        m.row = i;
        const double x = axes.X(Magnitude(row.constant));
        if (row.distance) {
            m.distance = QPointF(x, axes.DistanceY(static_cast<double>(*row.distance)));
        }
        m.iterations = QPointF(x, axes.IterationsY(static_cast<double>(row.iterationCount)));
        marks.push_back(m);
    }
    return marks;
}

void StudyPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), plot_style::kBackground);
    painter.setRenderHint(QPainter::Antialiasing);
    const Axes axes = AxesFor(width(), height());
    painter.setPen(plot_style::kFrame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(axes.area);
    // Without rows the axes hold only their defaults, so no scale is drawn, just the frame and the
    // note.
    if (drawn_.empty()) {
        painter.drawText(axes.area, Qt::AlignCenter, "Nema K sa znakom kazne za prikaz.");
        return;
    }
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(plot_style::kLabelText);
    // The bounds are already whole numbers, so the casts lose nothing.
    for (int e = static_cast<int>(axes.kLow); e <= static_cast<int>(axes.kHigh); ++e) {
        const double x = axes.X(std::pow(10.0, e));
        painter.drawLine(QPointF(x, axes.area.bottom()), QPointF(x, axes.area.bottom() + 4));
        const QString label = PowerText(e);
        painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2.0,
                                 axes.area.bottom() + 4 + metrics.ascent()),
                         label);
    }
    painter.drawText(QRectF(axes.area.left(), height() - metrics.height() - 2, axes.area.width(),
                            metrics.height()),
                     Qt::AlignCenter, "|K|");
    painter.setPen(kDistanceColor);
    for (int e = static_cast<int>(axes.dLow); e <= static_cast<int>(axes.dHigh); ++e) {
        const double y = axes.DistanceY(std::pow(10.0, e));
        const QString label = e >= 0 ? PowerText(e) : QString("1E%1").arg(e);
        painter.drawText(QPointF(axes.area.left() - 6 - metrics.horizontalAdvance(label),
                                 y + metrics.ascent() / 2.0),
                         label);
    }
    painter.setPen(kIterationsColor);
    for (int step = 0; step <= 4; ++step) {
        // The label stands at the height of the rounded number, not of the exact quarter. With
        // iHigh 28 the labels are 0, 7, 14, 21 and 28; with 2, some are drawn twice in the same
        // place.
        const double n = std::round(axes.iHigh * step / 4.0);
        painter.drawText(
            QPointF(axes.area.right() + 6, axes.IterationsY(n) + metrics.ascent() / 2.0),
            QString::number(n));
    }
    painter.setPen(kDistanceColor);
    painter.drawText(QPointF(4, 4 + metrics.ascent()), "udaljenost od optimuma");
    painter.setPen(kIterationsColor);
    const QString iterations = "iteracije";
    painter.drawText(
        QPointF(width() - 4 - metrics.horizontalAdvance(iterations), 4 + metrics.ascent()),
        iterations);

    const std::vector<Marks> marks = MarksFor(width(), height());
    QPainterPath distancePath, iterationsPath;
    for (const Marks& m : marks) {
        // A row without a distance is passed over, so the line joins its neighbours directly.
        if (m.distance) {
            distancePath.elementCount() == 0 ? distancePath.moveTo(*m.distance)
                                             : distancePath.lineTo(*m.distance);
        }
        iterationsPath.elementCount() == 0 ? iterationsPath.moveTo(m.iterations)
                                           : iterationsPath.lineTo(m.iterations);
    }
    // drawPath would fill the area under an open curve if a brush were set.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kIterationsColor, 1.5, Qt::DashLine));
    painter.drawPath(iterationsPath);
    painter.setPen(QPen(kDistanceColor, 1.5));
    painter.drawPath(distancePath);
    // Marks come after both lines so that they lie on top; where the two marks of a row meet, the
    // distance covers the iterations.
    for (const Marks& m : marks) {
        const StudyEnding ending = study_.rows[m.row].ending;
        DrawMark(painter, m.iterations, ending, kIterationsColor);
        if (m.distance) {
            DrawMark(painter, *m.distance, ending, kDistanceColor);
        }
    }
}

} // namespace gradijent
