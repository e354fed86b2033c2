// gradijent-cli grade: every working of a class checked against the tasks of a set, one
// row per working file; a file that cannot be graded is listed with its reason.

#include "analysis/check/class_grade.hpp"
#include "analysis/check/grade_summary.hpp"
#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/terminal_text.hpp"
#include "report/json_report.hpp"
#ifdef GRADIJENT_EXERCISES
#include "sheets/exercise_pdf.hpp"
#endif
#include "solver/solve.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace gradijent::cli {

namespace {

// An absent out means no class file is asked for. The semicolon choice applies to the printed
// table and to a CSV file alike; JSON and PDF take no notice of it.
struct GradeArgs {
    std::string setDir;
    std::string workingsDir;
    bool json = false;
    std::optional<std::string> out;
    bool semicolon = false;
};

using GradeRow = GradedWorking;

// Splits the rows into graded and refused ones, each list in the order of the rows. The ordered
// JSON type keeps the keys as they are written here instead of sorting them by name.
nlohmann::ordered_json GradeJson(const std::vector<GradeRow>& rows) {
    nlohmann::ordered_json students = nlohmann::ordered_json::array();
    nlohmann::ordered_json refused = nlohmann::ordered_json::array();
    for (const GradeRow& row : rows) {
        if (!row.grade) {
            refused.push_back({{"file", row.file}, {"reason", row.reason}});
            continue;
        }
        const WorkingGrade& grade = *row.grade;
        // Stays null when the working has no first error, so the key is present for every student.
        nlohmann::ordered_json firstError = nullptr;
        if (grade.firstError) {
            firstError = {{"k", grade.firstError->k},
                          {"column", CheckColumnName(grade.firstError->column)}};
        }
        students.push_back({{"file", row.file},
                            {"task", row.task},
                            {"right", grade.right},
                            {"consistent", grade.consistent},
                            {"wrong", grade.wrong},
                            {"firstError", firstError},
                            {"score", grade.score}});
    }
    return {{"students", students}, {"refused", refused}};
}

// Quotes a cell only when it holds the separator in use, a quote or a line break, and doubles the
// quotes inside: a"b becomes "a""b". With ';' as the separator, a cell such as 1,5 stays bare.
std::string CsvCell(const std::string& text, char separator) {
    if (text.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + '"';
}

// The class table: one row per working file, in the order of the file names. For a
// terminal every cell is shown with VisibleText, as a file name may hold any byte.
std::string GradeCsv(const std::vector<GradeRow>& rows, const TableDialect& dialect,
                     bool forTerminal) {
    // The cells below are filled by position in this list, so a title added, removed or moved
    // needs the indexes changed with it.
    const std::vector<std::string> titles = {"fajl",     "zadatak",    "tacno",  "dosljedno",
                                             "pogresno", "greska u k", "kolona", "napomena",
                                             "bodovi",   "razlog"};
    std::vector<std::vector<std::string>> table = {titles};
    for (const GradeRow& row : rows) {
        // Sized by the titles, so cells left unset stay empty and every record has the same ten
        // columns: a refused row fills the reason and no numbers, a graded one leaves the reason
        // empty.
        std::vector<std::string> cells(titles.size());
        cells[0] = row.file;
        cells[1] = row.task;
        if (row.grade) {
            const WorkingGrade& grade = *row.grade;
            cells[2] = std::to_string(grade.right);
            cells[3] = std::to_string(grade.consistent);
            cells[4] = std::to_string(grade.wrong);
            if (grade.firstError) {
                cells[5] = std::to_string(grade.firstError->k);
                cells[6] = CheckColumnName(grade.firstError->column);
                cells[7] = grade.firstError->working.note;
            }
            cells[8] = std::to_string(grade.score);
        } else {
            cells[9] = row.reason;
        }
        table.push_back(cells);
    }
    std::string csv;
    for (const auto& cells : table) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                csv += dialect.separator;
            }
            // VisibleText comes first, so that the quoting is decided on the text actually
            // printed. A class file gets the cells unchanged.
            csv += CsvCell(forTerminal ? VisibleText(cells[i]) : cells[i], dialect.separator);
        }
        csv += dialect.lineEnd;
    }
    return csv;
}

#ifdef GRADIJENT_EXERCISES
// The class summary: the table on the first page, then one page per student with every
// judged number and the marked working of the first error.
PdfSheet GradeSheet(const std::vector<GradeRow>& rows) {
    return PdfSheet{kGradeSummaryTitle, GradeSummaryBlocks(rows), true, true};
}
#endif

// The class table into the --out file: the PDF summary for a name ending in ".pdf",
// else the CSV.
bool WriteClassFile(const std::string& path, const std::vector<GradeRow>& rows,
                    const TableDialect& dialect) {
    // The comparison is exact: "razred.pdf" gives the PDF, while "razred.PDF" gives CSV. A file
    // named just ".pdf" has no extension for std::filesystem and gives CSV too.
    if (std::filesystem::path(path).extension() == ".pdf") {
#ifdef GRADIJENT_EXERCISES
        return WritePdfSheet(GradeSheet(rows), path);
#else
        // A build without the exercises has no PDF writer, so the caller reports the file as one
        // that cannot be written rather than putting CSV under a PDF name.
        return false;
#endif
    }
    return WriteFileAtomically(path, GradeCsv(rows, dialect, false));
}

// The message passes through VisibleText as a whole; the help hint is added after it so that its
// line break stays a real one.
int Refuse(const std::string& message) {
    std::cerr << VisibleText(message) << "\nZa pomoc: gradijent-cli grade --help\n";
    return kExitUsage;
}

// Grades the whole class first, then writes the class file, then prints. The --out file does not
// depend on --json, which changes only what goes to standard output.
int RunGrade(const GradeArgs& args) {
    const ClassGrading grading = GradeClass(args.setDir, args.workingsDir);
    if (grading.problem) {
        return Refuse(*grading.problem);
    }
    const std::vector<GradeRow>& rows = grading.rows;
    const TableDialect& dialect = args.semicolon ? kSemicolonCsv : kCommaCsv;
    // A class file that cannot be written ends the command before anything is printed, so a table
    // on standard output means the asked-for file was written.
    if (args.out && !WriteClassFile(*args.out, rows, dialect)) {
        std::cerr << StorageMessageText(StorageMessage::CannotWrite, VisibleText(*args.out))
                  << '\n';
        return kExitUsage;
    }
    if (args.json) {
        std::cout << JsonReportText(GradeJson(rows)) << '\n';
    } else {
        std::cout << GradeCsv(rows, dialect, true);
    }
    // Only refused files lower the status; wrong numbers in a graded working do not, unlike in the
    // check command. With no rows at all, all_of is true and the status is kExitDone.
    const bool allRead =
        std::all_of(rows.begin(), rows.end(), [](const GradeRow& row) { return row.grade; });
    return CheckedExit(allRead ? kExitDone : kExitRefused);
}

} // namespace

void AddGradeCommand(CLI::App& app, int& status) {
    // The callback keeps its own copy of the pointer, so the fields bound to the options outlive
    // this function.
    auto args = std::make_shared<GradeArgs>();
    CLI::App* command = app.add_subcommand(
        "grade", "Pregledaj radove razreda: svaki rad provjeren prema zadatku iz skupa.");
    command->add_option("--set", args->setDir, "folder skupa zadataka (sa imenaZad.txt)")
        ->required();
    command->add_option("--workings", args->workingsDir, "folder sa radovima studenata")
        ->required();
    command->add_flag("--json", args->json, "rezultat kao JSON");
    command->add_option("--out", args->out,
                        "tabela razreda i u ovaj fajl: CSV, ili pregled za stampu kad ime "
                        "zavrsava na .pdf (tabela, pa strana po radu sa oznacenom prvom greskom)");
    command->add_flag("--semicolon", args->semicolon,
                      "kolone odvojene sa ; (za tabele sa bosanskim postavkama)");
    // The exit statuses in this text are those RunGrade returns (kExitDone, kExitRefused,
    // kExitUsage), so a change there has to be made here as well.
    command->footer(
        "Rad navodi svoj zadatak imenom fajla: \"v\" i cifre na pocetku imena (v07-ana.csv je "
        "rad zadatka v07), ako je to ime zadatka iz skupa; inace prvim redom \"zadatak: v07\". "
        "Bodovi: 100 * (tacni + dosljedni/2) / (svi dati brojevi), zaokruzeno na cijeli broj; "
        "0 kad nije dat nijedan broj. Rad koji nije moguce pregledati je naveden sa razlogom. "
        "Izlaz 0 kad je svaki rad pregledan, 1 kad neki nije, 2 za pogresnu opciju ili skup "
        "koji nije moguce procitati.");
    command->callback([args, &status] { status = RunGrade(*args); });
}

} // namespace gradijent::cli
