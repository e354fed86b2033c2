/*
 * Decides whether the texts of a task can be parsed, and which typed characters a field accepts.
 * The readers near the top share a cursor pos: they move it past what they recognise, and the
 * caller compares it with the length of the text, so trailing characters are refused there.
 * CheckTaskInput runs the grammar first and counts terms afterwards, because the counter relies on
 * text that has passed. Letters are matched in upper case only, so the texts must be upper-cased
 * and trimmed beforehand.
 */
#include "solver/input_check.hpp"

#include "poly/term_arrays.hpp"

#include <algorithm>

namespace gradijent {

namespace {

// Reads digits with at most one point and at least one digit from pos.
bool ReadUnsignedNumber(std::string_view text, std::size_t& pos) {
    // Accepts ".5" and "5." alike. A second point ends the number, so "1.2.3" leaves pos at the
    // second point. A lone "." is consumed but returns false, so the caller has to restore pos.
    bool digit = false;
    bool point = false;
    while (pos < text.size()) {
        const char c = text[pos];
        if (IsDigitChar(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++pos;
    }
    return digit;
}

bool IsXY(char c) {
    return c == 'X' || c == 'Y';
}

// One term body (after its sign) at pos: a number, or an optional number
// followed by X or Y; with quadratic terms also X^d, Y^d (d 1 or 2, also ^+d),
// XY and YX.
bool ReadTermBody(std::string_view text, std::size_t& pos, bool quadratic) {
    const std::size_t start = pos;
    const bool number = ReadUnsignedNumber(text, pos);
    if (!number) {
        pos = start; // a lone point is not a coefficient
    }
    // Without a letter the term is just its number; when there is none either, as after a trailing
    // sign, the term fails.
    if (pos >= text.size() || !IsXY(text[pos])) {
        return number;
    }
    const char letter = text[pos++];
    if (!quadratic || pos >= text.size()) {
        return true;
    }
    // A repeated letter is not consumed: in "XX" the body ends after the first X, and the list
    // stops at the second because it is no sign.
    if (IsXY(text[pos]) && text[pos] != letter) {
        ++pos;
        return true;
    }
    if (text[pos] == '^') {
        ++pos;
        if (pos < text.size() && text[pos] == '+') {
            ++pos;
        }
        if (pos < text.size() && (text[pos] == '1' || text[pos] == '2')) {
            ++pos;
            return true;
        }
        return false;
    }
    return true;
}

// Terms joined by single signs; the first may be unsigned. Ends at the end of
// the text or at the first character that cannot follow a term.
bool ReadTermList(std::string_view text, std::size_t& pos, bool quadratic) {
    if (pos < text.size() && IsSign(text[pos])) {
        ++pos;
    }
    if (!ReadTermBody(text, pos, quadratic)) {
        return false;
    }
    // A term body takes no sign of its own, so in "X--Y" the second minus makes the list fail.
    while (pos < text.size() && IsSign(text[pos])) {
        ++pos;
        if (!ReadTermBody(text, pos, quadratic)) {
            return false;
        }
    }
    return true;
}

bool IsSide(std::string_view side) {
    if (side.empty()) {
        return true;
    }
    std::size_t pos = 0;
    // With quadratic false, "XY" stops after X and "X^2" stops at the caret, so pos falls short of
    // the end and the side is refused.
    return ReadTermList(side, pos, false) && pos == side.size();
}

bool IsRelationChar(char c) {
    return c == '<' || c == '>' || c == '=';
}

// The terms of a line that passed its check, both sides together. A term starts at the
// beginning of a side and at every sign that is not an exponent's.
std::size_t TermsOfCheckedLine(std::string_view line) {
    std::size_t terms = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (IsRelationChar(c)) {
            continue;
        }
        // "X^+2-3<=Y" counts 3: X at the start, -3 at its sign and Y after the relation, while the
        // + belongs to the exponent. A side that starts with a sign still counts that term once,
        // since one condition covers both cases.
        if (i == 0 || IsRelationChar(line[i - 1]) || (IsSign(c) && line[i - 1] != '^')) {
            ++terms;
        }
    }
    return terms;
}

} // namespace

bool IsValidObjective(std::string_view text) {
    std::size_t pos = 0;
    return !text.empty() && ReadTermList(text, pos, true) && pos == text.size();
}

bool IsValidConstraintLine(std::string_view line) {
    const std::size_t rel = line.find_first_of("<>=");
    if (rel == std::string_view::npos) {
        return !line.empty() && IsSide(line);
    }
    std::size_t end = rel + 1;
    if (line[rel] == '=') {
        // =< or =>
        if (end >= line.size() || (line[end] != '<' && line[end] != '>')) {
            return false;
        }
        ++end;
    } else if (end < line.size() && line[end] == '=') {
        ++end; // <= or >=
    }
    const std::string_view left = line.substr(0, rel);
    const std::string_view right = line.substr(end);
    // Catches a second relation, as in "1<X<3", and a doubled one such as "X<<3".
    if (right.find_first_of("<>=") != std::string_view::npos) {
        return false;
    }
    return !(left.empty() && right.empty()) && IsSide(left) && IsSide(right);
}

bool IsCompleteNumber(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && IsSign(text[pos])) {
        ++pos;
    }
    return ReadUnsignedNumber(text, pos) && pos == text.size();
}

std::optional<InputRefusal> CheckTaskInput(const Task& task) {
    const auto present = std::count_if(task.constraints.begin(), task.constraints.end(),
                                       [](const std::string& line) { return !line.empty(); });
    if (present > 4) {
        return InputRefusal{SolverMessage::TooManyConstraints};
    }
    if (!IsValidObjective(task.objective)) {
        return InputRefusal{SolverMessage::ObjectiveMalformed};
    }
    if (TermsOfCheckedLine(task.objective) > kMaxObjectiveTerms) {
        return InputRefusal{SolverMessage::ObjectiveTooLong};
    }
    // The first four lines are enough, because NormalizeTaskTexts has moved the non-empty lines to
    // the front and at most four are present. An empty line skips the grammar and counts 0 terms.
    for (int k = 1; k <= 4 && static_cast<std::size_t>(k) <= task.constraints.size(); ++k) {
        const std::string& line = task.constraints[static_cast<std::size_t>(k - 1)];
        if (!line.empty() && !IsValidConstraintLine(line)) {
            return InputRefusal{SolverMessage::ConstraintMalformed, k};
        }
        if (TermsOfCheckedLine(line) > kMaxConstraintTerms) {
            return InputRefusal{SolverMessage::ConstraintTooLong, k};
        }
    }
    const std::pair<const std::string*, SolverMessage> numbers[] = {
        {&task.x0, SolverMessage::StartXMalformed},
        {&task.y0, SolverMessage::StartYMalformed},
        {&task.accuracy, SolverMessage::AccuracyMalformed},
        {&task.constant, SolverMessage::ConstantMalformed},
    };
    for (const auto& [text, message] : numbers) {
        if (!IsCompleteNumber(*text)) {
            return InputRefusal{message};
        }
    }
    return std::nullopt;
}

bool KeyRulePermits(const KeyRule& rule, char32_t character) {
    if (character == 8 || character == 13)
        return true;
    // Must come before the cast to char, which would cut a wide character down: 305 would become
    // 49, the digit 1, and pass.
    if (character >= 128)
        return false;
    return rule.permitted.find(static_cast<char>(character)) != std::string_view::npos;
}

// The extern declarations in the header give these const objects external linkage. Lower-case x
// and y are let through because UpperCaseInputs converts them before the check.
const KeyRule kObjectiveKeys{
    "0123456789+-.XYxy^",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; .; X; Y; ^; !"};

const KeyRule kConstraintKeys{"0123456789+-.XYxy<=>",
                              "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: "
                              "0..9; +; -; .; X; Y; <; >; =; !"};

const KeyRule kStartPointKeys{
    "0123456789+-.",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; .; !"};

const KeyRule kAccuracyKeys{
    "0123456789.", "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; .; !"};

const KeyRule kConstantKeys{
    "0123456789+-",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; !"};

} // namespace gradijent
