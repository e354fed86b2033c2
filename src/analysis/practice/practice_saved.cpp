/*
 * Writes a practice session as text and brings it back by replaying it. The text holds what was
 * put in, the task, the tolerance and the answer lines, and none of the derived state such as the
 * current question or the counts. ResumePractice reads the text, builds a new session, which
 * solves the task again, and feeds it the answers in their saved order. SavePractice and
 * ReadSavedPractice must therefore agree on the header, the field names and the escaping.
 */
#include "analysis/practice/practice_saved.hpp"

#include "analysis/check/working_check.hpp"

#include <sstream>
#include <vector>

namespace gradijent {

namespace {

// Compared whole with the first line, so changing it makes texts saved before the change
// unreadable.
constexpr std::string_view kHeader = "gradijent vjezba 1";

// Keeps each value on one line. The backslash has to be doubled too, or a typed backslash followed
// by n would come back as a line break.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes Escaped. A backslash at the very end, or one before a character other than \\, n or r,
// gives nullopt instead of a guess.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Returns views into the given text, which must outlive them. A final line break adds no extra
// line, while empty lines in the middle are kept so that line numbers stay right: "a\\n\\nb\\n"
// gives "a", "" and "b".
std::vector<std::string_view> SavedPracticeLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Accepts text with CRLF line ends. No value loses a character by this, since a carriage
        // return inside a value was written as an escape.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Leaves reading.saved empty, which is how callers tell a refusal from a result.
SavedPracticeReading Refusal(std::size_t line, const std::string& why) {
    SavedPracticeReading reading;
    reading.error = "Red " + std::to_string(line) + ": " + why;
    return reading;
}

} // namespace

std::string SavePractice(const PracticeSession& session) {
    const Task& task = session.task();
    std::ostringstream out;
    out << kHeader << '\n';
    out << "funkcija=" << Escaped(task.objective) << '\n';
    // One line for each constraint, in order; reading appends them in the order met, so their
    // numbering g1, g2 survives.
    for (const std::string& constraint : task.constraints) {
        out << "ogranicenje=" << Escaped(constraint) << '\n';
    }
    out << "x0=" << Escaped(task.x0) << '\n';
    out << "y0=" << Escaped(task.y0) << '\n';
    out << "tacnost=" << Escaped(task.accuracy) << '\n';
    out << "konstanta=" << Escaped(task.constant) << '\n';
    out << "smjer=" << (task.maximize ? "max" : "min") << '\n';
    // Seventeen digits give the same double back.
    out.precision(17);
    out << "tolerancija=" << session.options().tolerance << '\n';
    // Requests for help, shown values and empty lines are among the answers, because the replay
    // needs them to reach the same counts.
    for (const std::string& answer : session.Answers()) {
        out << "odgovor=" << Escaped(answer) << '\n';
    }
    return out.str();
}

SavedPracticeReading ReadSavedPractice(std::string_view saved) {
    const std::vector<std::string_view> lines = SavedPracticeLines(saved);
    if (lines.empty() || lines[0] != kHeader) {
        return Refusal(1, "ovo nije snimljena vjezba.");
    }
    // The true for maximize is a placeholder; the smjer line has to replace it before the reading
    // is accepted.
    Task task{"", {}, "", "", "", "", true};
    CheckOptions options;
    std::vector<std::string> answers;
    bool sense = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t line = i + 1;
        // Splits at the first '=', so a value may contain more of them: "x0=a=b" has the name x0
        // and the value "a=b". An empty line has no '=' and is refused.
        const std::size_t equals = lines[i].find('=');
        if (equals == std::string_view::npos) {
            return Refusal(line, "ocekuje se ime=vrijednost.");
        }
        const std::string_view name = lines[i].substr(0, equals);
        const std::optional<std::string> value = Unescaped(lines[i].substr(equals + 1));
        if (!value) {
            return Refusal(line, "neispravan znak \\.");
        }
        if (name == "funkcija") {
            task.objective = *value;
        } else if (name == "ogranicenje") {
            task.constraints.push_back(*value);
        } else if (name == "x0") {
            task.x0 = *value;
        } else if (name == "y0") {
            task.y0 = *value;
        } else if (name == "tacnost") {
            task.accuracy = *value;
        } else if (name == "konstanta") {
            // A value other than max or min fails this condition and ends in the last branch,
            // reported as an unknown line. A tolerance that cannot be read goes the same way.
            task.constant = *value;
        } else if (name == "smjer" && (*value == "max" || *value == "min")) {
            task.maximize = *value == "max";
            sense = true;
        } else if (name == "tolerancija" && ReadTolerance(*value)) {
            options.tolerance = *ReadTolerance(*value);
        } else if (name == "odgovor") {
            answers.push_back(*value);
        } else {
            return Refusal(line, "nepoznat red '" + std::string(lines[i]) + "'.");
        }
    }
    // The sense is the one field whose absence is refused here; other missing fields stay empty,
    // and a missing tolerance keeps its default.
    if (!sense) {
        return Refusal(lines.size(), "nedostaje red smjer=max ili smjer=min.");
    }
    SavedPracticeReading reading;
    reading.saved = SavedPractice{std::move(task), options, std::move(answers)};
    return reading;
}

PracticeResume ResumePractice(std::string_view saved) {
    SavedPracticeReading reading = ReadSavedPractice(saved);
    PracticeResume resume;
    if (!reading.saved) {
        resume.error = std::move(reading.error);
        return resume;
    }
    resume.session.emplace(std::move(reading.saved->task), reading.saved->options);
    // The replies are dropped: the replay is run for its effect on the session's state, so the
    // order of the answers must not change.
    for (const std::string& answer : reading.saved->answers) {
        resume.session->Answer(answer);
    }
    return resume;
}

} // namespace gradijent
