#pragma once

#include "app/procedure/procedure_document.hpp"

#include <QAbstractListModel>
#include <QString>

#include <list>
#include <map>
#include <vector>

namespace gradijent {

// The lines of a procedure for a list view, one row per line as the window shows it
// (long lines cut in the middle). Only the blocks that are read are computed, and only
// the latest few are kept; a block whose count differs from its estimate moves the
// rows after it once it is computed.
class ProcedureModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit ProcedureModel(QObject* parent = nullptr);

    void SetDocument(ProcedureDocument document);
    const ProcedureDocument& Document() const { return document_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The row's line as shown, its block computed (and its rows corrected) first.
    QString ShownLine(int row);
    // The row's line whole.
    std::string FullLine(int row);
    int BlockOfRow(int row) const;
    int FirstRowOfBlock(int block) const { return starts_[static_cast<std::size_t>(block)]; }
    // Computes the block and corrects its rows; outside painting only.
    void EnsureBlock(int block);
    // The widest line computed so far, in characters.
    int WidestLine() const { return widest_; }
    // How many times a block was computed since the document was set.
    int BlocksComputed() const { return computed_; }

  signals:
    // A line wider than any before was computed.
    void WidestLineGrew(int characters);

  private:
    struct Block {
        std::vector<QString> shown;
    };
    const Block& Computed(int block) const;
    void Correct(int block);

    ProcedureDocument document_{std::vector<std::string>{}};
    std::vector<int> counts_; // rows of each block as the view knows them
    std::vector<int> starts_; // first row of each block; one more entry: the row count
    mutable std::map<int, Block> cache_;
    mutable std::list<int> recent_; // the cached blocks, latest first
    mutable int widest_ = 0;
    mutable int computed_ = 0;
    mutable bool correctionQueued_ = false;
};

} // namespace gradijent
