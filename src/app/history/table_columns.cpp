/*
 * Sizes a table's columns from their titles and a sample of rows at both ends, measuring text with
 * the font it is shown in. A view without a model is left untouched.
 */
#include "app/history/table_columns.hpp"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace gradijent {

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
        // Starting from the title keeps the column readable when the model has no rows.
        int width = titles.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString());
        auto widen = [&](int r) {
            const QString text = model->data(model->index(r, c)).toString();
            width = std::max(width, cells.horizontalAdvance(text));
        };
        for (int r = 0; r < std::min(rows, firstRows); ++r) {
            widen(r);
        }
        // Starting no earlier than firstRows avoids measuring a row twice: with 10 rows and 6
        // asked for at each end, the loops cover 0 to 5 and 6 to 9.
        for (int r = std::max(firstRows, rows - lastRows); r < rows; ++r) {
            widen(r);
        }
        view.horizontalHeader()->resizeSection(c, width + kPadding);
    }
}

} // namespace gradijent
