#include "solver/input_check.hpp"

#include "poly/term_arrays.hpp"

namespace gradijent {

namespace {

using Field = TaskWindow::Field;

// Reads digits with at most one point and at least one digit from pos.
bool ReadUnsignedNumber(std::string_view text, std::size_t& pos) {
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
    if (pos >= text.size() || !IsXY(text[pos])) {
        return number;
    }
    const char letter = text[pos++];
    if (!quadratic || pos >= text.size()) {
        return true;
    }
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

std::string CheckTaskInput(const TaskWindow& window) {
    const int lines = window.Memo1LineCount();
    int present = 0;
    for (int i = 0; i < lines; ++i) {
        if (!window.Memo1Line(i).empty()) {
            ++present;
        }
    }
    if (present > 4) {
        return "Dozvoljena su najvise 4 ogranicenja!";
    }
    const std::string objective = window.FieldText(Field::Edit1);
    if (!IsValidObjective(objective)) {
        return "Funkcija cilja nije ispravno zapisana!\r"
               "Dozvoljeni clanovi su: a, aX, aY, aX^2, aY^2, aXY.";
    }
    if (TermsOfCheckedLine(objective) > kMaxObjectiveTerms) {
        return "Funkcija cilja ima previse clanova (najvise " + std::to_string(kMaxObjectiveTerms) +
               ").";
    }
    for (int k = 1; k <= 4; ++k) {
        const std::string line = window.Memo1Line(k - 1);
        if (!line.empty() && !IsValidConstraintLine(line)) {
            return "Ogranicenje " + std::to_string(k) +
                   " nije ispravno zapisano!\r"
                   "Dozvoljeni clanovi su: a, aX, aY; relacije: <, >, <=, >=.";
        }
        if (TermsOfCheckedLine(line) > kMaxConstraintTerms) {
            return "Ogranicenje " + std::to_string(k) + " ima previse clanova (najvise " +
                   std::to_string(kMaxConstraintTerms) + ").";
        }
    }
    const std::pair<Field, const char*> numbers[] = {
        {Field::Edit3, "Pocetna tacka X nije ispravan broj!"},
        {Field::Edit4, "Pocetna tacka Y nije ispravan broj!"},
        {Field::Edit5, "Tacnost nije ispravan broj!"},
        {Field::Edit6, "Konstanta nije ispravan broj!"},
    };
    for (const auto& [field, message] : numbers) {
        if (!IsCompleteNumber(window.FieldText(field))) {
            return message;
        }
    }
    return {};
}

bool KeyRulePermits(const KeyRule& rule, char32_t character) {
    if (character == 8 || character == 13)
        return true;
    if (character >= 128)
        return false;
    return rule.permitted.find(static_cast<char>(character)) != std::string_view::npos;
}

const KeyRule kEdit1KeyPress{
    "0123456789+-.XYxy^",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; .; X; Y; ^; !"};

const KeyRule kMemo1KeyPress{"0123456789+-.XYxy<=>",
                             "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: "
                             "0..9; +; -; .; X; Y; <; >; =; !"};

const KeyRule kEdit3KeyPress{
    "0123456789+-.",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; .; !"};

const KeyRule kEdit5KeyPress{
    "0123456789.", "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; .; !"};

const KeyRule kEdit6KeyPress{
    "0123456789+-",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; !"};

} // namespace gradijent
