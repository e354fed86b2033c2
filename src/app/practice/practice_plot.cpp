/*
 * Draws a practice session as a contour plot, on the widget or into an image. SetSession copies
 * the texts and points it needs and works out the region, so the session is not held on to
 * afterwards. Paint then fits a view to the size at hand and takes the level lines from SceneFor,
 * which builds them again only when the task, the region or the grid has changed.
 */
#include "app/practice/practice_plot.hpp"

#include "plot/plot_painter.hpp"

#include <QPainter>

#include <algorithm>

namespace gradijent {

PracticePlot::PracticePlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PracticePlot"));
    // Qt then erases nothing before a paint, which is why Paint fills the area itself when there
    // is no objective.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PracticePlot::SetSession(const PracticeSession* session) {
    path_.clear();
    methodPoints_.clear();
    if (session == nullptr || !session->Usable()) {
        objective_.clear();
        constraints_.clear();
        runPath_.clear();
        scene_.reset();
        update();
        return;
    }
    const IterationHistory& history = session->run().history;
    // The scene outlives a call that brings the same texts, as after an ordinary answer; a moved
    // region is caught later, in SceneFor.
    if (objective_ != history.objectiveText ||
        !std::equal(constraints_.begin(), constraints_.end(), history.constraintTexts.begin(),
                    history.constraintTexts.end())) {
        objective_ = history.objectiveText;
        constraints_.assign(history.constraintTexts.begin(), history.constraintTexts.end());
        scene_.reset();
    }
    runPath_ = geometry::PathOf(history);
    for (const PracticePoint& point : session->Path()) {
        path_.push_back({point.x, point.y});
        if (!point.agrees) {
            methodPoints_.push_back({point.methodX, point.methodY});
        }
    }
    // The run's path keeps the region still while the student follows it.
    geometry::Polyline all = runPath_;
    all.insert(all.end(), path_.begin(), path_.end());
    region_ = geometry::RegionAroundPath(all);
    update();
}

QString PracticePlot::Title() const {
    return objective_.empty() ? QString() : "F(X,Y)=" + QString::fromStdString(objective_);
}

geometry::PlotView PracticePlot::ViewFor(int width, int height) const {
    // Room for every legend entry the session can show, so the area does not jump.
    LegendParts legend;
    for (const std::string& g : constraints_) {
        // The flag sticks once a constraint is neither empty nor kAbsent, so one such constraint
        // among absent ones reserves both legend entries.
        legend.feasible = legend.boundary = legend.boundary || (!g.empty() && g != kAbsent);
    }
    legend.methodPoints = true;
    const double header = HeaderHeight(font(), width, Title(), legend);
    return geometry::ViewFor(region_, width, height, header);
}

const geometry::PlotScene& PracticePlot::SceneFor(const geometry::PlotView& view) {
    const geometry::GridSize cells = geometry::GridSizeFor(view.area);
    // A scene fits only the region and cell counts it was built for, so sceneCells_ has to be
    // stored together with it.
    if (!scene_ || scene_->region != view.region || cells.columns != sceneCells_.columns ||
        cells.rows != sceneCells_.rows) {
        scene_ = objective_.empty()
                     ? geometry::PlotScene{}
                     : geometry::BuildPlotScene(objective_, constraints_, view.region, cells);
        sceneCells_ = cells;
    }
    return *scene_;
}

void PracticePlot::Paint(QPainter& painter, int width, int height) {
    if (objective_.empty()) {
        painter.fillRect(QRectF(0, 0, width, height), palette().window());
        return;
    }
    const geometry::PlotView view = ViewFor(width, height);
    PaintPlot(painter, width, height, view, SceneFor(view), path_, Title(), -1, std::nullopt,
              std::nullopt, methodPoints_);
}

QImage PracticePlot::Render(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // ViewFor measures the header with the widget's font; the image's painter needs the same one,
    // or the title would not match the room kept for it.
    painter.setFont(font());
    Paint(painter, width, height);
    return image;
}

void PracticePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, width(), height());
}

} // namespace gradijent
