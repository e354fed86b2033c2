#pragma once

#include "analysis/practice/practice_session.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// A session as a small text: a header line, the task's fields, the tolerance and every
// answer line so far, one "name=value" a line ("\n", "\r" and "\" escaped).
std::string SavePractice(const PracticeSession& session);

struct PracticeResume {
    std::optional<PracticeSession> session;
    std::string error; // why the text is no saved session, e.g. "Red 3: nepoznat red 'a=1'."
};

// What a saved text holds: the task as given, the tolerance and the answer lines.
struct SavedPractice {
    Task task;
    CheckOptions options;
    std::vector<std::string> answers;
};
struct SavedPracticeReading {
    std::optional<SavedPractice> saved;
    std::string error; // as PracticeResume's
};
SavedPracticeReading ReadSavedPractice(std::string_view saved);

// The session the text was saved from: the same task solved again and every answer
// replayed, so it asks the same next question and keeps the same summary.
PracticeResume ResumePractice(std::string_view saved);

} // namespace gradijent
