#pragma once

#include "analysis/exercises/exercise_set.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace gradijent {

// One page layout for both sheets: a title on every page, blocks of lines kept on one
// page where they fit, long lines wrapped, the page number at the foot.
struct PdfSheet {
    std::string title;
    std::vector<std::vector<std::string>> blocks;
    bool monospaced = false;   // the key's working lines line up like the log's
    bool pagePerBlock = false; // every block after the first starts a page of its own
    // Per block, a link printed under it and drawn as a QR code beside it; none when empty.
    std::vector<std::string> links = {};
};

// The bytes of the sheet as a PDF; the same sheet gives the same bytes (no dates, no ids).
// Empty when the library fails.
std::string PdfBytes(const PdfSheet& sheet);

// The task sheet and the answer key of a set, one block per task. With the page's address
// (PageAddressOfText) every task on the sheet gets its link and QR code; without one the
// sheet has neither, as the program cannot know where the page is.
PdfSheet TaskSheet(const ExerciseSet& set, const std::string& page = {});
PdfSheet AnswerKey(const ExerciseSet& set);

// Writes the sheet whole and atomically; false when it cannot be made or written.
bool WritePdfSheet(const PdfSheet& sheet, const std::filesystem::path& path);

// Both sheets of the set into the folder under their usual names; false at the first
// that cannot be written.
bool WriteExerciseSheets(const ExerciseSet& set, const std::filesystem::path& folder,
                         const std::string& page = {});

} // namespace gradijent
