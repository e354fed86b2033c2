/*
 * Grades a batch of student workings against a set of tasks, both sent in one request. The set is
 * written into a fresh folder so that the storage code can read its task list; each working then
 * goes through a scratch file, is graded against that list and ends up as a student entry or a
 * refusal. Both outcomes are also kept as rows, from which the class summary is made after the
 * loop. When the task list cannot be read or is empty, no working is looked at and the answer
 * holds only "error". The files written for the set are removed before returning, on either path.
 */
#include "grade_request.hpp"

#include "analysis/check/grade_summary.hpp"
#include "analysis/check/working_grade.hpp"
#include "report/check_report.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gradijent::web {

namespace {

// A file name the page may write in a folder: one name, no path.
bool IsPlainSetFileName(const std::string& name) {
    // Both kinds of slash are refused, and the two dot names, so a joined path stays directly in
    // the set's folder: "zad1.txt" passes, "a/zad1.txt" does not.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// A failed open leaves the stream failed and the output then does nothing, so the one test at the
// end covers both steps. Binary mode keeps the line ends of the text as they came.
bool WriteGradeBytes(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

struct GivenWorking {
    std::string file;
    std::string text;
};

} // namespace

Json GradeAnswer(const Json& request) {
    // Each grading in a folder of its own, its files read back by name: listings of the
    // module's file system can lose files.
    static long gradings = 0;
    // The counter is raised before it is used, so the first call works in /razred-1 and the next
    // in /razred-2.
    const std::filesystem::path folder = "/razred-" + std::to_string(++gradings);
    const std::filesystem::path setFolder = folder / "skup";
    std::filesystem::create_directories(setFolder);
    std::vector<std::filesystem::path> written;
    const auto set = request.find("set");
    if (set != request.end() && set->is_array()) {
        for (const Json& file : *set) {
            const std::string name = JsonText(file, "name");
            if (IsPlainSetFileName(name) &&
                WriteGradeBytes(setFolder / name, JsonText(file, "text"))) {
                // Only files that were really written are remembered, since this list drives the
                // removal at the end. A refused name or a failed write just leaves that file out
                // of the set.
                written.push_back(setFolder / name);
            }
        }
    }
    Json answer;
    const TaskList list = ReadTaskList(setFolder);
    // An empty list can come without a message of its own; it is then reported as NoStoredTasks,
    // so the error text still gives a reason.
    if (list.message != StorageMessage::None || list.names.empty()) {
        answer["error"] =
            "Skup nije moguce procitati: " + StorageMessageText(list.message == StorageMessage::None
                                                                    ? StorageMessage::NoStoredTasks
                                                                    : list.message);
    } else {
        std::vector<GivenWorking> workings;
        const auto given = request.find("workings");
        if (given != request.end() && given->is_array()) {
            for (const Json& file : *given) {
                workings.push_back({JsonText(file, "file"), JsonText(file, "text")});
            }
        }
        // Plain byte order, so "rad10.csv" comes before "rad2.csv". Students, refusals and summary
        // rows all follow it.
        std::sort(workings.begin(), workings.end(),
                  [](const GivenWorking& a, const GivenWorking& b) { return a.file < b.file; });
        // Each working read back as the command line reads its file: the same line ends
        // and the same size limit.
        const std::filesystem::path workingPath = folder / "rad.csv";
        SetRuns runs(setFolder);
        Json students = Json::array();
        Json refused = Json::array();
        std::vector<GradedWorking> rows; // for the class summary

        for (const GivenWorking& working : workings) {
            // Stays empty when either the write or the read fails. Both end in the same refusal,
            // and the loop goes on with the next working.
            std::optional<std::vector<std::string>> lines;
            if (WriteGradeBytes(workingPath, working.text)) {
                lines = ReadTextFileLines(workingPath);
            }
            std::remove(workingPath.c_str());
            if (!lines) {
                GradedWorking unread;
                unread.file = working.file;
                unread.reason = "fajl nije moguce procitati";
                refused.push_back({{"file", unread.file}, {"reason", unread.reason}});
                rows.push_back(std::move(unread));
                continue;
            }
            std::string text;
            for (const std::string& line : *lines) {
                text += line;
                text += '\n';
            }
            GradedWorking graded = GradeWorkingText(working.file, text, list.names, runs);
            if (!graded.grade) {
                refused.push_back({{"file", working.file}, {"reason", graded.reason}});
                rows.push_back(std::move(graded));
                continue;
            }
            // Refers into graded, so graded may be moved into rows only after the last use of
            // grade.
            const WorkingGrade& grade = *graded.grade;
            // Stays JSON null when the working has no first error.
            Json firstError = nullptr;
            if (grade.firstError) {
                firstError = {{"k", grade.firstError->k},
                              {"column", CheckColumnName(grade.firstError->column)}};
            }
            students.push_back({{"file", working.file},
                                {"task", graded.task},
                                {"right", grade.right},
                                {"consistent", grade.consistent},
                                {"wrong", grade.wrong},
                                {"firstError", firstError},
                                {"score", grade.score}});
            // The marked working a row of the table opens: as the check gives it.
            if (graded.check) {
                // The report is a local value, so its two needed parts can be moved out of it.
                // students.back() is the entry pushed just above, which is why this follows the
                // push.
                Json report = CheckReportJson(*graded.check);
                students.back()["working"] = {{"cells", std::move(report["cells"])},
                                              {"firstError", std::move(report["firstError"])}};
            }
            rows.push_back(std::move(graded));
        }
        answer["students"] = std::move(students);
        answer["refused"] = std::move(refused);
        answer["summary"] = {{"title", kGradeSummaryTitle}, {"blocks", GradeSummaryBlocks(rows)}};
    }
    for (const std::filesystem::path& path : written) {
        std::remove(path.c_str());
    }
    return answer;
}

} // namespace gradijent::web
