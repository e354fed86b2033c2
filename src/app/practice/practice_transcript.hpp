#pragma once

#include "analysis/check/cell_check.hpp"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// The working of a practice session as the student sees it: the session's own lines
// (the start of an iteration, each question with what was typed and the session's
// reply, the procedure's words after a step) in the order they came, and the question
// now waiting marked. Only the session's texts are shown; nothing here makes a number.
class PracticeTranscript {
  public:
    // Lines the session shows without a question (an iteration's start, its end).
    void AddLines(const std::vector<std::string>& lines);
    // An answer given to a question, with the session's reply and the verdict it
    // carried (none for a hint, the rule, a shown value).
    void AddAnswer(const std::string& prompt, const QString& typed,
                   const std::vector<std::string>& reply, std::optional<CellVerdict> verdict);
    // The question waiting for an answer; empty when the session has ended.
    void SetWaiting(const std::string& prompt) { waiting_ = QString::fromStdString(prompt); }

    // As HTML: verdicts in the check's colours, the waiting question marked.
    QString Html() const;
    // As plain lines, the waiting question as "-> prompt ?".
    QString Plain() const;

  private:
    struct Entry {
        QString text;
        std::optional<CellVerdict> verdict;
        bool reply = false; // the session's words rather than the working's
    };
    std::vector<Entry> entries_;
    QString waiting_;
};

} // namespace gradijent
