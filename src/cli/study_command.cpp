// gradijent-cli study: the task solved once per penalty constant, side by side.

#include "analysis/study/penalty_study.hpp"
#include "analysis/study/study_constants.hpp"
#include "analysis/study/study_summary.hpp"
#include "analysis/study/study_table.hpp"
#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/interrupt.hpp"
#include "cli/task_options.hpp"
#include "cli/terminal_text.hpp"
#include "report/json_report.hpp"
#include "report/study_json.hpp"

#include <algorithm>
#include <iostream>
#include <memory>

namespace gradijent::cli {

namespace {

// The two bounds stay text until RunStudy passes them to ReadBound, so a bad one is refused there,
// before the task is chosen.
struct StudyArgs {
    TaskSource source;
    std::optional<std::string> constants;
    std::string maxIterations = std::to_string(kDefaultMaxIterations);
    std::string maxTerms = std::to_string(kDefaultMaxTerms);
    bool json = false;
};

// The table with its columns padded to their widest cell, then the true optimum and
// what the study shows.
void WritePlainStudy(const PenaltyStudy& study, std::ostream& out) {
    // The titles are the first line, so they count towards the column widths like the rows. Row
    // cells go through VisibleText before they are measured, because the widths must fit the text
    // that is printed.
    std::vector<std::array<std::string, kStudyColumnCount>> lines{StudyColumnTitles()};
    for (const StudyRow& row : study.rows) {
        std::array<std::string, kStudyColumnCount> cells;
        for (int c = 0; c < kStudyColumnCount; ++c) {
            cells[static_cast<std::size_t>(c)] =
                VisibleText(StudyCellText(row, static_cast<StudyColumn>(c)));
        }
        lines.push_back(cells);
    }
    std::array<std::size_t, kStudyColumnCount> widths{};
    for (const auto& cells : lines) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], cells[c].size());
        }
    }
    for (const auto& cells : lines) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            line += cells[c];
            if (c + 1 < cells.size()) {
                // Two spaces separate the columns: in a column 7 wide, a cell of 4 gets 7 - 4 + 2
                // = 5. The widths are maxima over these same lines, so the unsigned subtraction
                // cannot wrap.
                line += std::string(widths[c] - cells[c].size() + 2, ' ');
            }
        }
        // An empty last cell would leave the padding before it at the end of the line. If the line
        // is nothing but spaces, npos + 1 wraps to 0 and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
    if (const std::string reference = StudyReferenceLine(study); !reference.empty()) {
        out << reference << '\n';
    }
    // A refusal quotes the solve's message, whose "\r" breaks its line in a message box.
    const std::string summary = StudySummary(study);
    // WriteMessageLines splits the text at its breaks and shows each part through VisibleText; a
    // summary without "\r" goes out as one line.
    if (summary.find('\r') != std::string::npos) {
        WriteMessageLines(summary, out);
    } else {
        out << VisibleText(summary) << '\n';
    }
}

int RunStudy(const StudyArgs& args) {
    const auto maxIterations = ReadBound(args.maxIterations);
    const auto maxTerms = ReadBound(args.maxTerms);
    if (!maxIterations || !maxTerms) {
        // True means that the iteration bound was read, so the bound on terms is the bad one.
        // False also covers the case where both are bad.
        ReportBadBound(maxIterations.has_value());
        return kExitUsage;
    }
    // Stays empty when --constants is absent, which selects the defaults below. A list that is
    // given but cannot be read ends the command instead of falling back to them.
    std::optional<std::vector<long long>> given;
    if (args.constants) {
        given = ReadStudyConstants(*args.constants);
        if (!given) {
            std::cerr << StudyConstantsRefusal() << '\n';
            return kExitUsage;
        }
    }
    const std::optional<Task> chosen = ChosenTask(args.source);
    if (!chosen) {
        return kExitUsage;
    }
    const Task& task = *chosen;
    // The default constants follow the task's sense, which a stored task may set.
    const std::vector<long long> constants = given ? *given : DefaultStudyConstants(task.maximize);
    StudyOptions options;
    options.solve.maxIterations = *maxIterations;
    options.solve.maxTerms = *maxTerms;
    // The handler does no more than set a flag, so this poll is how Ctrl+C reaches a running
    // solve.
    options.solve.cancelRequested = [](long) { return InterruptRequested(); };
    // Installed only after the arguments and the task are read: until then Ctrl+C ends the program
    // at once.
    InstallInterruptHandler();
    const PenaltyStudy study = StudyPenaltyConstant(task, constants, options);
    if (args.json) {
        std::cout << JsonReportText(StudyRowsJson(study)) << '\n';
    } else {
        WritePlainStudy(study, std::cout);
    }
    // Checked after the output, so a study stopped by Ctrl+C still prints the rows it has. One
    // cancelled row is enough for kExitStopped; no other ending of a row changes the status.
    const bool cancelled =
        std::any_of(study.rows.begin(), study.rows.end(),
                    [](const StudyRow& row) { return row.ending == StudyEnding::Cancelled; });
    return CheckedExit(cancelled ? kExitStopped : kExitDone);
}

} // namespace

void AddStudyCommand(CLI::App& app, int& status) {
    // The options write into this object during parsing, after this function has returned; the
    // callback's copy of the pointer keeps it alive until RunStudy has used it.
    auto args = std::make_shared<StudyArgs>();
    CLI::App* study = app.add_subcommand(
        "study", "Uticaj konstante kazne K: zadatak rijesen za svaku konstantu iz liste.");
    // Each run takes its K from the list, so the task's own constant is not asked for.
    AddTaskSourceOptions(*study, args->source, false);
    study->add_option("--constants", args->constants,
                      "konstante K odvojene zarezima (podrazumijevano -1,-10,-100,-1000,-10000 "
                      "za max, iste pozitivne za min)");
    AddBoundOptions(*study, args->maxIterations, args->maxTerms);
    study->add_flag("--json", args->json, "tabela kao JSON niz");
    study->callback([args, &status] { status = RunStudy(*args); });
}

} // namespace gradijent::cli
