/*
 * Serves a run's points to a Qt table view as read-only text and fits the column widths from a
 * sample of rows. The model keeps only a shared pointer to the history and formats a cell when it
 * is asked for. Without a history it has columns but no rows.
 */
#include "app/grafik/history_table.hpp"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <limits>

namespace gradijent {

HistoryTableModel::HistoryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void HistoryTableModel::SetHistory(std::shared_ptr<const IterationHistory> history) {
    // The swap must lie between the two reset calls: views then drop their old indexes and ask for
    // the row count again.
    beginResetModel();
    history_ = std::move(history);
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent, which is a cell, has no rows under it.
    if (parent.isValid() || !history_) {
        return 0;
    }
    // A view counts rows in int; no solve gets near this bound.
    constexpr std::size_t kMostRows = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(history_->rows.size(), kMostRows));
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kHistoryColumnCount;
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !history_ || index.row() >= rowCount()) {
        return {};
    }
    const auto column = static_cast<HistoryColumn>(index.column());
    if (role == Qt::DisplayRole) {
        const HistoryRow& row = history_->rows[static_cast<std::size_t>(index.row())];
        return QString::fromStdString(HistoryCellText(row, column));
    }
    if (role == Qt::TextAlignmentRole) {
        // Numbers line up on their decimal point when right-aligned.
        const bool text = column == HistoryColumn::Violated;
        return QVariant::fromValue(Qt::AlignVCenter | (text ? Qt::AlignLeft : Qt::AlignRight));
    }
    return {};
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= kHistoryColumnCount) {
        return {};
    }
    return QString::fromStdString(HistoryColumnTitles()[static_cast<std::size_t>(section)]);
}

namespace {
// Room for the cell's margins and the header's sort indicator space.
constexpr int kPadding = 16;
} // namespace

void FitColumnsToSample(QTableView& view, int firstRows, int lastRows) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) {
        return;
    }
    const QFontMetrics cells(view.font());
    const QFontMetrics titles(view.horizontalHeader()->font());
    const int rows = model->rowCount();
    for (int c = 0; c < model->columnCount(); ++c) {
        // The title is measured in the header's own font and sets the least width; cells can only
        // widen it.
        int width = titles.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString());
        auto widen = [&](int r) {
            const QString text = model->data(model->index(r, c)).toString();
            width = std::max(width, cells.horizontalAdvance(text));
        };
        for (int r = 0; r < std::min(rows, firstRows); ++r) {
            widen(r);
        }
        // Starting no earlier than firstRows avoids measuring a row twice. With 20 first and 10
        // last rows, a run of 100 reads 0 to 19 and 90 to 99, a run of 25 reads each row once, and
        // a run of 5 skips this loop.
        for (int r = std::max(firstRows, rows - lastRows); r < rows; ++r) {
            widen(r);
        }
        view.horizontalHeader()->resizeSection(c, width + kPadding);
    }
}

} // namespace gradijent
