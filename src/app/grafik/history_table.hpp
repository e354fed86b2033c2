#pragma once

#include "solver/iteration_history.hpp"

#include <QAbstractTableModel>

#include <memory>

class QTableView;

namespace gradijent {

// Every point of a run as a table row. Cell texts are made when the view asks for them,
// so a run of any length opens at once.
class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit HistoryTableModel(QObject* parent = nullptr);

    void SetHistory(std::shared_ptr<const IterationHistory> history);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::shared_ptr<const IterationHistory> history_;
};

// Widens each column to its title and to the widest cell among the first and the last
// rows: a run's largest numbers are at its start, its smallest at its end, and reading
// only those keeps a long run opening at once, unlike resizing to every row's contents.
void FitColumnsToSample(QTableView& view, int firstRows, int lastRows);

} // namespace gradijent
