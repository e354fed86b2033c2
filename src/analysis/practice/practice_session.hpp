#pragma once

#include "analysis/check/cell_check.hpp"
#include "analysis/check/working_sheet.hpp"
#include "analysis/practice/practice_help.hpp"
#include "analysis/practice/practice_questions.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "solver/step_at.hpp"
#include "solver/task.hpp"
#include "solver/working_task.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// What an answer line did.
enum class ReplyKind {
    Verdict,  // a number judged; a right or consistent one closes the question
    Hint,     // "?": where to look
    Rule,     // "??": the rule of the step
    Shown,    // "!": the value shown; the question closes as shown
    Kept,     // an empty line after a wrong number: the student goes on with it
    NotNumber // neither a number nor a request
};

struct PracticeReply {
    ReplyKind kind = ReplyKind::Verdict;
    std::optional<CellVerdict> verdict;
    std::vector<std::string> lines; // "tacno", "pogresno", the hint, ...
    bool closed = false;            // the question is done; the next one (if any) follows
};

// Per kind of step: how its questions were closed.
struct PracticeCount {
    int firstTry = 0; // right or consistent at the first answer, without help
    int helped = 0;   // right or consistent after a hint, the rule or a wrong answer
    int shown = 0;    // the value was shown
    int wrong = 0;    // the student went on with a wrong number
};
using PracticeSummary = std::array<PracticeCount, kPracticeKindCount>;

// A point of the student's path: the start, or the new point of iteration k as they have
// it (typed, kept after a wrong number, or shown), beside the run's own point k.
struct PracticePoint {
    long k = 0;
    float x = 0.0f;
    float y = 0.0f;
    float methodX = 0.0f;
    float methodY = 0.0f;
    bool agrees = true; // both numbers are the run's, within the session's tolerance
};

// The method practised step by step on a task: the session asks the numbers of each
// iteration in the order a student writes them and judges each as the check does
// (right, consistent with the student's own earlier numbers, or wrong) with its
// tolerance. The exact numbers come from the run's working; the student's own from the
// method's step functions applied to their numbers, so a mistake is counted once.
class PracticeSession {
  public:
    // Solves the task; a run that does not reach its start point leaves nothing to
    // practise (see Usable and the run's ending). The solve's options carry a caller's
    // cancel and progress (a solve stopped so ends Cancelled).
    explicit PracticeSession(Task task, CheckOptions options = {}, const SolveOptions& solve = {});

    bool Usable() const { return !run_.history.rows.empty(); }
    const Run& run() const { return run_; }
    bool Finished() const { return !Usable() || next_ >= questions_.size(); }
    // The question waiting for an answer; an empty one when finished.
    const PracticeQuestion& Current() const;

    // One answer line: a number, "?" a hint, "??" the rule, "!" show the value, or an
    // empty line to go on with the wrong number just given.
    PracticeReply Answer(std::string_view line);

    // "Kraj vjezbe." at the run's end; when the run did not end by the stopping rule, its
    // message (a bound, a fault: the working does not say it) and the explanation of the
    // ending. "Vjezba je prekinuta." before the end.
    std::vector<std::string> ClosingLines() const;

    const PracticeSummary& Summary() const { return summary_; }
    // The summary as lines: one per kind that was asked.
    std::vector<std::string> SummaryLines() const;

    // What a saved session keeps: the task as given, the tolerance and every line
    // answered so far (trimmed).
    const Task& task() const { return task_; }
    const CheckOptions& options() const { return options_; }
    const std::vector<std::string>& Answers() const { return answers_; }

    // The student's numbers so far in the check's columns (row k: point k, F there and
    // the gradient and step taken there).
    const WorkingSheet& Sheet() const { return sheet_; }

    // The student's points so far: the start, then each new point once both its numbers
    // are closed; empty when the session is not usable.
    const std::vector<PracticePoint>& Path() const { return path_; }

  private:
    // The current question's own number: the method on the student's earlier numbers.
    std::optional<float> OwnNumber() const;
    // The student's number of a question of this iteration, by kind and letter.
    std::optional<float> NumberOf(PracticeKind kind, char letter) const;
    // The method's step on their numbers: along their line, or the penalties at their
    // new point.
    IterationStep OwnStep(bool penalties) const;
    PracticeHelpContext HelpContext() const;
    // Where the check places a wrong number, with the slip it guesses.
    std::optional<MarkedWorking> CheckPlace(const std::string& given) const;
    void Accept(float number, const std::string& text);
    void Close(PracticeReply& reply, int PracticeCount::*counter);
    void NextIteration();

    Task task_;
    CheckOptions options_;
    Run run_;
    WorkingTask constraints_; // the constraints and K, for the penalties at a point
    std::vector<std::string> answers_;
    std::vector<PracticeQuestion> questions_;
    std::size_t next_ = 0;
    long iteration_ = 0;
    // The student's own state at the start of the iteration: their point, F there and
    // the objective with the penalties their points appended.
    float pointX_ = 0.0f;
    float pointY_ = 0.0f;
    float pointValue_ = 0.0f;
    std::string objective_;
    // Their numbers of the current iteration, by question.
    std::vector<std::optional<float>> numbers_;
    WorkingSheet sheet_;
    std::vector<PracticePoint> path_;
    // The current question: help asked, a wrong number given (and its text).
    bool helped_ = false;
    std::optional<float> wrongNumber_;
    std::string wrongText_;
    PracticeSummary summary_{};
};

} // namespace gradijent
