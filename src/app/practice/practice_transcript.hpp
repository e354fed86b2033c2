#pragma once

#include "analysis/check/cell_check.hpp"
#include "analysis/practice/practice_session.hpp"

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
    // What one answer to the session added: the answer (as the session keeps it) with its
    // reply, then the lines that introduce the next question when it closed one, or the
    // session's closing lines when it ended it. The same for an answer typed and one
    // replayed from a saved session.
    void AddReply(const std::string& prompt, const PracticeReply& reply,
                  const PracticeSession& session);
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
