/*
 * Leads a student through a solved task number by number and judges each answer against the exact
 * run and against the student's own earlier numbers. Answer takes a line; once a number is
 * settled, Accept stores it, then Close counts it and moves on, and after an iteration's last
 * question NextIteration carries the student's point, value and objective forward. The questions
 * come from the exact run, while OwnNumber recomputes what the student should get from their own
 * numbers. questions_, numbers_ and next_ belong together: numbers_[i] is the answer to
 * questions_[i], and those before next_ are settled.
 */
#include "analysis/practice/practice_session.hpp"

#include "algebra/line_search.hpp"
#include "algebra/penalties.hpp"
#include "algebra/terms.hpp"
#include "analysis/check/error_place.hpp"
#include "analysis/check/working_chain.hpp"
#include "analysis/check/working_check.hpp"
#include "analysis/explain/ending_explanation.hpp"
#include "analysis/practice/practice_help.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/numbers.hpp"
#include "solver/intake.hpp"
#include "solver/solve.hpp"
#include "solver/step_at.hpp"
#include "storage/text_file.hpp"

#include <algorithm>

namespace gradijent {

namespace {

// The check's column of a number, where the check has one: its row and column.
struct SheetPlace {
    long k = 0;
    CheckColumn column = CheckColumn::X;
};
// The gradient and the step stand in the row of the point they start from, the new point and its F
// in the next: for k=2, dx goes to row 1 and X2 to row 2. Terms, line numbers, slopes, the change
// and penalties have no cell, so they give nullopt.
std::optional<SheetPlace> PlaceOf(const PracticeQuestion& q) {
    const bool isX = q.letter == 'X';
    switch (q.kind) {
    case PracticeKind::Value:
        return SheetPlace{0, CheckColumn::F};
    case PracticeKind::Gradient:
        return SheetPlace{q.k - 1, isX ? CheckColumn::GradX : CheckColumn::GradY};
    case PracticeKind::Step:
        return SheetPlace{q.k - 1, CheckColumn::Step};
    case PracticeKind::Point:
        return SheetPlace{q.k, isX ? CheckColumn::X : CheckColumn::Y};
    case PracticeKind::NewValue:
        return SheetPlace{q.k, CheckColumn::F};
    default:
        return std::nullopt;
    }
}

// Keeps the rows sorted by k. If there are rows 0 and 2, writing to row 1 puts a new row between
// them; an existing row keeps its other cells.
void SetSheetCell(WorkingSheet& sheet, long k, CheckColumn column, const std::string& text) {
    auto row = std::find_if(sheet.rows.begin(), sheet.rows.end(),
                            [k](const SheetRow& r) { return r.k >= k; });
    if (row == sheet.rows.end() || row->k != k) {
        SheetRow added;
        added.k = k;
        // Inserting can invalidate the old iterator, so the returned one is used for the write
        // below.
        row = sheet.rows.insert(row, added);
    }
    row->cells[static_cast<std::size_t>(column)] = text;
}

} // namespace

// The run is solved from task_, not from the moved-from parameter, so task_ has to be declared
// before run_ in the class. If the run is not usable, no questions are set up.
PracticeSession::PracticeSession(Task task, CheckOptions options, const SolveOptions& solve)
    : task_(std::move(task)), options_(options), run_(Solve(task_, solve)) {
    if (!Usable()) {
        return;
    }
    const IterationHistory& history = run_.history;
    FillWorkingTask(run_.task, constraints_);
    // The student starts from the run's own point and objective; the two can part ways from the
    // first accepted number on.
    pointX_ = history.rows[0].x;
    pointY_ = history.rows[0].y;
    objective_ = history.objectiveText;
    questions_ = StartQuestions(history, run_.task.x0, run_.task.y0);
    // Has to be resized together with questions_, here and in NextIteration, since both are read
    // with the same index.
    numbers_.assign(questions_.size(), std::nullopt);
    // A path entry holds the student's point, the run's point and whether they agree; at the start
    // they are the same.
    path_.push_back({0, pointX_, pointY_, pointX_, pointY_, true});
}

// After the end there is no question to refer to, so a static default one is returned. It looks
// like a Value question, hence Answer tests Finished first.
const PracticeQuestion& PracticeSession::Current() const {
    static const PracticeQuestion none;
    return Finished() ? none : questions_[next_];
}

// Searches the current iteration alone, as questions_ is refilled for each one. It returns the
// first match, so it suits kinds asked once per letter; for terms it would give just the first.
// The result is empty while the question is unanswered.
std::optional<float> PracticeSession::NumberOf(PracticeKind kind, char letter) const {
    for (std::size_t i = 0; i < questions_.size(); ++i) {
        if (questions_[i].kind == kind && questions_[i].letter == letter) {
            return numbers_[i];
        }
    }
    return std::nullopt;
}

// Runs the solver's step on the student's numbers in one of two ways: with penalties false, from
// their current point along their line; with true, at their new point, for the penalty text. Value
// and move are switched off because callers read just the sums, the line text or the penalty.
IterationStep PracticeSession::OwnStep(bool penalties) const {
    StepRequest request;
    request.objective = objective_;
    request.maximize = run_.history.maximize;
    request.value = false;
    request.move = false;
    if (penalties) {
        // The penalties their new point appends, as the method decides them there.
        request.x = NumberOf(PracticeKind::Point, 'X').value_or(0.0f);
        request.y = NumberOf(PracticeKind::Point, 'Y').value_or(0.0f);
        request.penalties = &constraints_;
    } else {
        // Their line: the numbers at h they wrote are the gradient the line is built of.
        request.x = pointX_;
        request.y = pointY_;
        request.gradX = NumberOf(PracticeKind::Line, 'X');
        request.gradY = NumberOf(PracticeKind::Line, 'Y');
    }
    return StepAt(request);
}

// What the current answer would be if the student had worked correctly from their own earlier
// numbers; nullopt if that cannot be worked out. The lookups dereferenced below rely on the order
// of the questions: a step is asked after the numbers it needs, and each closed question has left
// a number, even one that was shown or kept wrong.
std::optional<float> PracticeSession::OwnNumber() const {
    const PracticeQuestion& q = Current();
    switch (q.kind) {
    // Nothing of the student's comes before this number, so the run's value serves as theirs.
    case PracticeKind::Value:
        return run_.history.rows[0].value;
    case PracticeKind::Term: {
        // Their objective holds the penalty terms as they wrote them: the term in the same
        // place with the same letters is theirs.
        const std::vector<std::string> own = TermsWith(objective_, q.letter);
        // The coefficient may differ but the variable part may not: if the run has +2Y^2 and the
        // student wrote +3Y^2, their 3 is used. If the letters differ or the place is missing,
        // there is no own number to compare with.
        if (q.index >= own.size() ||
            SplitCoefficient(own[q.index]).variable != SplitCoefficient(q.term).variable) {
            return std::nullopt;
        }
        const std::string& term = own[q.index];
        const float x = pointX_;
        const float y = pointY_;
        return Unfaulted([&] { return DerivativeOfText(term, q.letter, x, y); });
    }
    case PracticeKind::Gradient: {
        // Their terms summed as the method sums a derivative: rounded after each addition.
        float sum = 0.0f;
        // The terms of a letter are asked before its sum, so they are complete by now. Accepted
        // terms 4 and -1 give 3, and a letter without terms gives 0.
        for (std::size_t i = 0; i < questions_.size(); ++i) {
            if (questions_[i].kind == PracticeKind::Term && questions_[i].letter == q.letter &&
                numbers_[i]) {
                sum = StoreSingle(static_cast<Extended>(sum) + static_cast<Extended>(*numbers_[i]));
            }
        }
        return sum;
    }
    case PracticeKind::Line:
        return NumberOf(PracticeKind::Gradient, q.letter);
    case PracticeKind::Slope: {
        // Built from the student's answers to the two Line questions, which come just before A and
        // B.
        const IterationStep step = OwnStep(false);
        if (!step.sums) {
            return std::nullopt;
        }
        return q.letter == 'A' ? step.sums->a : step.sums->b;
    }
    case PracticeKind::Step: {
        const StepSums sums{*NumberOf(PracticeKind::Slope, 'A'),
                            *NumberOf(PracticeKind::Slope, 'B')};
        return Unfaulted([&] { return StepFromSums(sums); });
    }
    // Both coordinates are moved together and one is picked. The move uses the numbers given for
    // dx and dy, while the slope was built of the numbers at h.
    case PracticeKind::Point: {
        const float gradX = *NumberOf(PracticeKind::Gradient, 'X');
        const float gradY = *NumberOf(PracticeKind::Gradient, 'Y');
        const float step = *NumberOf(PracticeKind::Step, 'X');
        const bool maximize = run_.history.maximize;
        const bool isX = q.letter == 'X';
        return Unfaulted([&] {
            const MovedPoint moved =
                MoveAlongGradient(pointX_, pointY_, gradX, gradY, step, maximize);
            return isX ? moved.x : moved.y;
        });
    }
    case PracticeKind::NewValue: {
        const float x = *NumberOf(PracticeKind::Point, 'X');
        const float y = *NumberOf(PracticeKind::Point, 'Y');
        // objective_ does not yet hold the penalties of the new point; NextIteration appends them
        // after this iteration's questions, so F here is of the same objective as the line.
        return Unfaulted([&] { return ValueOfText(objective_, x, y); });
    }
    case PracticeKind::Change: {
        const float value = *NumberOf(PracticeKind::NewValue, 'X');
        // The student's F at the point they started from, set by NextIteration when the previous
        // iteration closed.
        const float from = pointValue_;
        return Unfaulted([&] { return ValueChange(value, from); });
    }
    case PracticeKind::Penalty: {
        const std::vector<std::string> own = SplitAllTerms(OwnStep(true).penalty);
        if (q.index >= own.size()) {
            return std::nullopt;
        }
        const CoefficientSplit split = SplitCoefficient(own[q.index]);
        // As with the terms, a coefficient counts only if the same place of the student's own
        // penalty has the same variable part.
        return split.variable == q.term ? std::optional<float>(split.coefficient) : std::nullopt;
    }
    }
    return std::nullopt;
}

// Asks the working check where a wrong number probably went astray. The number is written into a
// copy of the sheet, so the session's sheet holds settled answers alone. Kinds without a cell, and
// chains that do not reach the row, give nullopt.
std::optional<MarkedWorking> PracticeSession::CheckPlace(const std::string& given) const {
    const PracticeQuestion& q = Current();
    const std::optional<SheetPlace> place = PlaceOf(q);
    if (!place) {
        return std::nullopt;
    }
    WorkingSheet sheet = sheet_;
    SetSheetCell(sheet, place->k, place->column, given);
    const std::vector<ChainRow> chain = OwnChain(run_, sheet, place->k + 1);
    if (chain.size() <= static_cast<std::size_t>(place->k)) {
        return std::nullopt;
    }
    const ChainRow& row = chain[static_cast<std::size_t>(place->k)];
    CellCheck cell;
    cell.k = place->k;
    cell.column = place->column;
    cell.given = given;
    cell.expected = q.expected;
    cell.own = row.Own(place->column);
    if (!cell.own) {
        cell.ownFault = row.fault;
    }
    // Fixed rather than computed: the one caller gets here with a number already judged wrong.
    cell.verdict = CellVerdict::Wrong;
    return ErrorWorking(run_, chain, cell, options_);
}

PracticeHelpContext PracticeSession::HelpContext() const {
    PracticeHelpContext context;
    // Points into questions_, so the context must be used before Close, which may replace the
    // questions.
    context.question = &Current();
    context.maximize = run_.history.maximize;
    context.pointX = pointX_;
    context.pointY = pointY_;
    context.pointValue = pointValue_;
    context.pointName = iteration_ <= 1 ? "X0=" + run_.task.x0 + " ; Y0=" + run_.task.y0
                                        : PointText(iteration_ - 1, pointX_, pointY_);
    context.objective = objective_;
    context.accuracy = run_.history.accuracyText;
    context.constant = run_.task.constant;
    // Stops at next_, so help can name what the student has already settled but nothing still to
    // be asked.
    for (std::size_t i = 0; i < questions_.size() && i < next_; ++i) {
        if (numbers_[i]) {
            context.numbers.push_back({questions_[i].kind, questions_[i].letter, *numbers_[i]});
        }
    }
    // The line needs both numbers at h, and those are settled once A or B is the current question.
    if (Current().kind == PracticeKind::Slope) {
        context.lineText = OwnStep(false).lineText;
    }
    if (wrongNumber_) {
        const std::optional<MarkedWorking> working = CheckPlace(wrongText_);
        if (working && !working->reason.empty()) {
            // A length of zero means that the check marked no piece of the working; the reason is
            // then passed on without a place.
            context.slipPlace =
                working->length > 0
                    ? working->lines[working->line].substr(working->begin, working->length)
                    : std::string();
            context.slip = working->reason;
        }
    }
    return context;
}

// Records an answer under the current question and must run before Close moves next_. The number
// feeds later calculations, while the text goes to the sheet as written.
void PracticeSession::Accept(float number, const std::string& text) {
    numbers_[next_] = number;
    const std::optional<SheetPlace> place = PlaceOf(Current());
    if (place) {
        SetSheetCell(sheet_, place->k, place->column, text);
    }
    const PracticeQuestion& q = Current();
    const std::size_t k = static_cast<std::size_t>(q.k);
    // Y is asked after X: with it the new point is whole.
    if (q.kind == PracticeKind::Point && q.letter == 'Y' && k < run_.history.rows.size()) {
        // Row k of the run is the exact point for iteration k. Both coordinates have to agree
        // within the tolerance for the path point to count as matching.
        const HistoryRow& row = run_.history.rows[k];
        const float x = NumberOf(PracticeKind::Point, 'X').value_or(row.x);
        path_.push_back(
            {q.k, x, number, row.x, row.y,
             NumbersAgree(x, row.x, options_) && NumbersAgree(number, row.y, options_)});
    }
}

// Settles the current question and adds one to the tally the caller picked. The closing lines and
// the kind are read first, because q refers into questions_, which NextIteration clears.
void PracticeSession::Close(PracticeReply& reply, int PracticeCount::*counter) {
    const PracticeQuestion& q = Current();
    reply.lines.insert(reply.lines.end(), q.after.begin(), q.after.end());
    reply.closed = true;
    summary_[static_cast<std::size_t>(q.kind)].*counter += 1;
    // Help and wrong tries belong to a single question; left standing, they would count against
    // the next one.
    helped_ = false;
    wrongNumber_.reset();
    wrongText_.clear();
    ++next_;
    if (next_ >= questions_.size()) {
        NextIteration();
    }
}

// Carries the student's results over to the next iteration. The point, F and penalties must be
// read before questions_ is cleared, since NumberOf and OwnStep search it.
void PracticeSession::NextIteration() {
    const IterationHistory& history = run_.history;
    // Before the first iteration there is just F at the start to take over; the point was set by
    // the constructor.
    if (iteration_ == 0) {
        pointValue_ = numbers_[0].value_or(history.rows[0].value);
    } else {
        pointX_ = *NumberOf(PracticeKind::Point, 'X');
        pointY_ = *NumberOf(PracticeKind::Point, 'Y');
        pointValue_ = *NumberOf(PracticeKind::NewValue, 'X');
        // The penalty as they wrote it, term by term, in the method's notation; where the
        // run appended none, what their own point appends.
        SignedJoin penalty;
        // Coefficient and variable part are joined again, so 2 and "Y^2" become "2Y^2". These are
        // the student's own coefficients, and the following iterations build on them.
        for (std::size_t i = 0; i < questions_.size(); ++i) {
            if (questions_[i].kind == PracticeKind::Penalty) {
                penalty.Add(NumberText(*numbers_[i]) + questions_[i].term);
            }
        }
        // The exact run may have appended no penalty while the student's different point breaks a
        // constraint; their own penalty is then added without having been asked for.
        const std::string appended = penalty.none ? OwnStep(true).penalty : penalty.text;
        if (!appended.empty()) {
            AppendSignedPiece(objective_, appended);
        }
    }
    ++iteration_;
    questions_.clear();
    next_ = 0;
    // Past the run's last iteration the list stays empty, which leaves nothing more to ask.
    if (iteration_ > IterationCount(history)) {
        return;
    }
    const std::string point = iteration_ == 1 ? "X0=" + run_.task.x0 + " ; Y0=" + run_.task.y0
                                              : PointText(iteration_ - 1, pointX_, pointY_);
    questions_ = IterationQuestions(history, iteration_, point, objective_);
    numbers_.assign(questions_.size(), std::nullopt);
}

PracticeReply PracticeSession::Answer(std::string_view line) {
    PracticeReply reply;
    if (Finished()) {
        reply.kind = ReplyKind::NotNumber;
        reply.lines = {"Vjezba je zavrsena."};
        return reply;
    }
    const std::string text = Trim(line);
    // Recorded before it is interpreted, so unreadable text and requests for help are kept too and
    // a replay passes through the same states. Lines after the end are not recorded.
    answers_.push_back(text);
    const PracticeQuestion& q = Current();
    if (text == "?" || text == "??") {
        // From here on a correct answer to this question counts as helped, not as a first try.
        helped_ = true;
        reply.kind = text == "?" ? ReplyKind::Hint : ReplyKind::Rule;
        const PracticeHelpContext context = HelpContext();
        reply.lines = {text == "?" ? PracticeHint(context) : PracticeRule(context)};
        return reply;
    }
    if (text == "!") {
        reply.kind = ReplyKind::Shown;
        // Prefers the exact number, then the student's own, then 0. The shown number is stored
        // like an answer, so later steps go on from it.
        const std::optional<float> value = q.expected ? q.expected : OwnNumber();
        const float shown = value.value_or(0.0f);
        reply.lines = {"pokazano, tacno je " + NumberText(shown)};
        Accept(shown, NumberText(shown));
        Close(reply, &PracticeCount::shown);
        return reply;
    }
    if (text.empty()) {
        // Without a wrong number there is nothing to keep, so an empty line just brings up the
        // prompt for input.
        if (!wrongNumber_) {
            reply.kind = ReplyKind::NotNumber;
            reply.lines = {"Upisi broj (? savjet, ?? pravilo, ! prikazi vrijednost)."};
            return reply;
        }
        reply.kind = ReplyKind::Kept;
        reply.lines = {"Nastavljas sa svojim brojem " + wrongText_ + "."};
        Accept(*wrongNumber_, wrongText_);
        Close(reply, &PracticeCount::wrong);
        return reply;
    }
    const std::optional<Extended> given = ReadStudentNumber(text);
    if (!given) {
        reply.kind = ReplyKind::NotNumber;
        reply.lines = {"'" + text + "' nije broj."};
        return reply;
    }
    const double number = static_cast<double>(*given);
    const std::optional<float> own = OwnNumber();
    CellVerdict verdict = CellVerdict::Wrong;
    // The exact number is tried first, so one that fits both is right. If the exact dx is 4 and
    // the student's own terms add up to 3, then 4 is right and 3 is consistent. Both tests use the
    // number before it is rounded to single.
    if (q.expected && NumbersAgree(number, *q.expected, options_)) {
        verdict = CellVerdict::Right;
    } else if (q.expected && own && NumbersAgree(number, *own, options_)) {
        verdict = CellVerdict::Consistent;
    }
    reply.verdict = verdict;
    if (verdict == CellVerdict::Wrong) {
        reply.lines = {VerdictWord(verdict)};
        // Held until the question closes, for the help text and for an empty line that keeps it; a
        // further wrong number replaces it.
        wrongNumber_ = StoreSingle(*given);
        wrongText_ = text;
        return reply;
    }
    reply.lines = {VerdictWord(verdict)};
    if (verdict == CellVerdict::Consistent) {
        reply.lines[0] += ", tacno je " + NumberText(*q.expected);
    }
    // Worked out before Close resets both flags. A consistent number counts here just as a right
    // one does.
    const bool firstTry = !helped_ && !wrongNumber_;
    Accept(StoreSingle(*given), text);
    Close(reply, firstTry ? &PracticeCount::firstTry : &PracticeCount::helped);
    return reply;
}

std::vector<std::string> PracticeSession::ClosingLines() const {
    if (!Finished()) {
        return {"Vjezba je prekinuta."};
    }
    std::vector<std::string> lines{"Kraj vjezbe."};
    const Ending& ending = run_.ending;
    if (ending.reason == EndingReason::Converged) {
        return lines;
    }
    // A converged run has already returned above with the single closing line. A diverged one
    // skips the ending's own text and gives the explanation alone; other endings give both.
    if (ending.reason != EndingReason::Diverged) {
        for (std::string& line : SplitLines(ending.text)) {
            lines.push_back(std::move(line));
        }
    }
    // Why the run ended so, as the solve's own explanation words it.
    for (std::string& line : ReportEnding(run_).explanation) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// One row for each kind that was asked at least once, in the enum's order, for example "korak h: 2
// / 1 / 0 / 0" for two first tries and one with help.
std::vector<std::string> PracticeSession::SummaryLines() const {
    std::vector<std::string> lines{
        "Sazetak po vrsti koraka (tacno odmah / uz pomoc / pokazano / ostalo pogresno):"};
    for (int k = 0; k < kPracticeKindCount; ++k) {
        const PracticeCount& c = summary_[static_cast<std::size_t>(k)];
        if (c.firstTry + c.helped + c.shown + c.wrong == 0) {
            continue;
        }
        lines.push_back(PracticeKindName(static_cast<PracticeKind>(k)) + ": " +
                        std::to_string(c.firstTry) + " / " + std::to_string(c.helped) + " / " +
                        std::to_string(c.shown) + " / " + std::to_string(c.wrong));
    }
    return lines;
}

} // namespace gradijent
