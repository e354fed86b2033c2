/*
 * Shows a document's blocks as one flat list of rows and computes a block when one of its rows is
 * read. Rows are first placed by estimated line counts; a computed block that differs has its rows
 * inserted or removed later, from the event loop. Recently read blocks stay in a bounded cache,
 * and the counts and starts must change together with the row signals.
 */
#include "app/procedure/procedure_model.hpp"

#include "app/grafik/working_pane.hpp"

#include <QMetaObject>

#include <algorithm>

namespace gradijent {

namespace {

// About a hundred screens of the working; a block of a long run is some 27 lines.
constexpr std::size_t kCachedBlocks = 128;

} // namespace

ProcedureModel::ProcedureModel(QObject* parent) : QAbstractListModel(parent) {}

void ProcedureModel::SetDocument(ProcedureDocument document) {
    beginResetModel();
    document_ = std::move(document);
    // Cached blocks are keyed by number alone, so those of the former document must go. A
    // correction still queued is harmless: it clears its own flag and looks only at what the cache
    // holds by then.
    cache_.clear();
    recent_.clear();
    widest_ = 0;
    computed_ = 0;
    const int blocks = document_.BlockCount();
    counts_.assign(static_cast<std::size_t>(blocks), 0);
    // One entry more than there are blocks: counts 5, 26, 2 give starts 0, 5, 31, 33, the last
    // being the row count.
    starts_.assign(static_cast<std::size_t>(blocks) + 1, 0);
    for (int b = 0; b < blocks; ++b) {
        counts_[static_cast<std::size_t>(b)] = document_.EstimatedLines(b);
        starts_[static_cast<std::size_t>(b) + 1] =
            starts_[static_cast<std::size_t>(b)] + counts_[static_cast<std::size_t>(b)];
    }
    endResetModel();
}

int ProcedureModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : starts_.empty() ? 0 : starts_.back();
}

int ProcedureModel::BlockOfRow(int row) const {
    // The first start above the row belongs to the block after it: with starts 0, 5, 31, 33, row 5
    // finds 31 at index 2, so block 1. Blocks without lines are passed over. The row must lie
    // below the row count.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), row);
    return static_cast<int>(after - starts_.begin()) - 1;
}

// Use the returned reference before computing another block, which may evict this one.
const ProcedureModel::Block& ProcedureModel::Computed(int block) const {
    const auto found = cache_.find(block);
    if (found != cache_.end()) {
        recent_.remove(block);
        recent_.push_front(block);
        return found->second;
    }
    ++computed_;
    Block computed;
    for (const std::string& line : document_.BlockLines(block)) {
        computed.shown.push_back(ElidedLine(line));
        if (computed.shown.back().size() > widest_) {
            // Each call emits the width known when it runs, so several growths within one block
            // may report the same final value.
            widest_ = static_cast<int>(computed.shown.back().size());
            // Told after painting: a view must not change its columns while it paints.
            QMetaObject::invokeMethod(
                const_cast<ProcedureModel*>(this),
                [self = const_cast<ProcedureModel*>(this)] {
                    emit self->WidestLineGrew(self->widest_);
                },
                Qt::QueuedConnection);
        }
    }
    // The new block goes to the front before the trimming, so the eviction from the back takes the
    // least recently read block and never this one.
    recent_.push_front(block);
    while (recent_.size() > kCachedBlocks) {
        cache_.erase(recent_.back());
        recent_.pop_back();
    }
    const auto& placed = cache_.emplace(block, std::move(computed)).first->second;
    if (static_cast<int>(placed.shown.size()) != counts_[static_cast<std::size_t>(block)] &&
        !correctionQueued_) {
        // One queued call corrects every cached block, so further miscounts found before it runs
        // need no call of their own.
        correctionQueued_ = true;
        // Rows move after painting, never while a view reads them.
        QMetaObject::invokeMethod(
            const_cast<ProcedureModel*>(this),
            [self = const_cast<ProcedureModel*>(this)] {
                self->correctionQueued_ = false;
                // A view reading the moved rows may compute and evict blocks meanwhile.
                std::vector<int> blocks;
                for (const auto& entry : self->cache_)
                    blocks.push_back(entry.first);
                for (const int b : blocks)
                    self->Correct(b);
            },
            Qt::QueuedConnection);
    }
    return placed;
}

void ProcedureModel::Correct(int block) {
    const auto found = cache_.find(block);
    // A block evicted before its correction keeps its estimated count until it is computed again.
    if (found == cache_.end())
        return;
    const int actual = static_cast<int>(found->second.shown.size());
    const int known = counts_[static_cast<std::size_t>(block)];
    if (actual == known)
        return;
    // Rows change at the block's end, so its earlier rows keep their numbers. For a block starting
    // at 100 and known as 26 lines, 28 actual lines insert rows 126..127, and 24 remove rows
    // 124..125.
    const int end = starts_[static_cast<std::size_t>(block)] + known;
    if (actual > known)
        beginInsertRows(QModelIndex(), end, end + actual - known - 1);
    else
        beginRemoveRows(QModelIndex(), end - (known - actual), end - 1);
    counts_[static_cast<std::size_t>(block)] = actual;
    // Later blocks and the total at the end shift by the same difference; this has to happen
    // between the begin and end calls.
    for (std::size_t b = static_cast<std::size_t>(block) + 1; b < starts_.size(); ++b)
        starts_[b] += actual - known;
    if (actual > known)
        endInsertRows();
    else
        endRemoveRows();
}

// Corrects at once and so emits row signals: not for use while a view is reading rows.
void ProcedureModel::EnsureBlock(int block) {
    Computed(block);
    Correct(block);
}

QVariant ProcedureModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const int block = BlockOfRow(index.row());
    // Only computes: the view is reading, so a wrong count is left to the queued correction.
    const Block& lines = Computed(block);
    const int inBlock = index.row() - starts_[static_cast<std::size_t>(block)];
    // Until a miscounted block's rows are corrected, its missing lines show empty.
    return inBlock < static_cast<int>(lines.shown.size())
               ? lines.shown[static_cast<std::size_t>(inBlock)]
               : QString();
}

QString ProcedureModel::ShownLine(int row) {
    const int block = BlockOfRow(row);
    EnsureBlock(block);
    // The correction may have moved the row into the next block.
    const int now = BlockOfRow(row);
    // If a block at 100 shrinks from 26 to 24 lines, row 125 becomes the second row of the next
    // block, which then needs computing and correcting too.
    if (now != block)
        EnsureBlock(now);
    const Block& lines = Computed(now);
    return lines.shown[static_cast<std::size_t>(row - starts_[static_cast<std::size_t>(now)])];
}

std::string ProcedureModel::FullLine(int row) {
    EnsureBlock(BlockOfRow(row));
    const int block = BlockOfRow(row);
    EnsureBlock(block);
    // The cache keeps only elided lines, so the whole line comes from the document, at the price
    // of working the block out again.
    const std::vector<std::string> lines = document_.BlockLines(block);
    return lines[static_cast<std::size_t>(row - starts_[static_cast<std::size_t>(block)])];
}

} // namespace gradijent
