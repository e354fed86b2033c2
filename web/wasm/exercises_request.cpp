/*
 * Turns a JSON request into a generated set of exercises together with the text of its files. The
 * request is checked first, and a refusal returns only an error. A complete set is then saved to a
 * numbered folder, and each file is read into the answer and removed; an incomplete set returns
 * with an empty file list.
 */
#include "exercises_request.hpp"

#include "analysis/exercises/exercise_files.hpp"
#include "analysis/exercises/exercise_link.hpp"
#include "analysis/exercises/exercise_set.hpp"
#include "page_hooks.hpp"
#include "report/exercise_report.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace gradijent::web {

namespace {

// A key that is absent or holds anything but a whole number, such as 2.5 or "3", gives the
// fallback.
long WholeField(const Json& object, const char* key, long otherwise) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<long>() : otherwise;
}

} // namespace

Json ExercisesAnswer(const Json& request, WorkerSession& session) {
    ExerciseRequest wanted;
    Json answer;
    const std::optional<std::uint64_t> seed = ExerciseSeedOfText(JsonText(request, "seed"));
    const std::optional<ExerciseKind> kind = ExerciseKindOfWord(JsonText(request, "kind"));
    if (!seed) {
        answer["error"] = "Sjeme mora biti cijeli broj od 0 do 18446744073709551615.";
        return answer;
    }
    if (!kind) {
        answer["error"] = "Vrsta mora biti inside, boundary, penalty ili any.";
        return answer;
    }
    wanted.seed = *seed;
    wanted.kind = *kind;
    wanted.count = static_cast<int>(WholeField(request, "count", 0));
    wanted.minIterations = WholeField(request, "minIterations", 0);
    wanted.maxIterations = WholeField(request, "maxIterations", 0);
    const std::string sense = JsonText(request, "sense");
    // Any text other than "max" or "min" selects both senses, whereas an unknown kind is refused
    // above.
    wanted.sense = sense == "max"   ? ExerciseSense::Max
                   : sense == "min" ? ExerciseSense::Min
                                    : ExerciseSense::Both;
    // Missing numbers arrive here as 0, and this check decides on them before any generation
    // starts.
    if (const auto problem = ExerciseRequestProblem(wanted)) {
        answer["error"] = *problem;
        return answer;
    }
    ExerciseProgress progress;
    progress.report = ReportExerciseProgress;
    const ExerciseSet set = GenerateExerciseSet(wanted, progress);
    answer = ExerciseSetJson(set);
    // Added after the assignment above, which replaces the whole answer.
    answer["files"] = Json::array();
    if (!set.Complete())
        return answer;
    // The tasks' link codes, made as the command line makes them, so both sheets carry the
    // same link for the same page.
    answer["links"] = Json::array();
    for (const Exercise& exercise : set.exercises)
        answer["links"].push_back(TaskLinkCode(exercise.task));

    // Written by the same commands as on the desktop, in a directory of this set's own,
    // and read back by name: listings of the module's file system can lose files.
    const std::string folder = "/vjezba-" + std::to_string(++session.exerciseSets);
    // Has to match what the save calls below write: one file per exercise, the index and the
    // summary. A file missing from this list would be neither returned nor removed.
    std::vector<std::string> names;
    for (const Exercise& exercise : set.exercises) {
        names.push_back(TaskFileName(exercise.name));
    }
    names.push_back(kIndexFileName);
    names.push_back(kExerciseSummaryFile);
    // The order counts, as || stops at the first failure: the folder is checked, then the tasks
    // are saved, then the summary is written.
    if (ExerciseFolderProblem(folder, wanted.count) || !SaveExerciseTasks(set, folder).done ||
        !WriteExerciseSummary(set, folder)) {
        answer["error"] = "Fajlove zadataka nije moguce napraviti.";
        return answer;
    }
    for (const std::string& name : names) {
        std::string path = folder;
        path.append("/").append(name);
        // Binary mode hands over the bytes as stored, without converting line breaks.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        Json file;
        file["name"] = name;
        file["text"] = text;
        answer["files"].push_back(file);
        // Removed once read, so the files of earlier sets do not pile up while the session lives.
        std::remove(path.c_str());
    }
    return answer;
}

} // namespace gradijent::web
