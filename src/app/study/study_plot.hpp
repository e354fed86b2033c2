#pragma once

#include "analysis/study/penalty_study.hpp"

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

namespace gradijent {

// The penalty study as a plot: |K| on a logarithmic axis; the distance from the true
// optimum on a logarithmic axis at the left, the iterations on a linear one at the right;
// each run's ending as the shape of its marks (circle: kraj, cross: divergira, square:
// granica, triangle: greska). Only the runs whose K punishes a violation are drawn: the
// others have no place on the same curve.
class StudyPlot : public QWidget {
    Q_OBJECT
  public:
    static inline const QColor kDistanceColor{20, 40, 160};
    static inline const QColor kIterationsColor{230, 110, 0};

    explicit StudyPlot(QWidget* parent = nullptr);

    void SetStudy(const PenaltyStudy& study);

    // Where the run of each drawn row is marked on a plot of the widget's size:
    // the distance mark (when the run has a distance) and the iterations mark.
    struct Marks {
        std::size_t row = 0;
        std::optional<QPointF> distance;
        QPointF iterations;
    };
    std::vector<Marks> MarksFor(int width, int height) const;

    QSize sizeHint() const override { return {520, 300}; }
    QSize minimumSizeHint() const override { return {260, 180}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Axes;
    Axes AxesFor(int width, int height) const;

    PenaltyStudy study_;
    std::vector<std::size_t> drawn_; // rows drawn, by |K|
};

} // namespace gradijent
