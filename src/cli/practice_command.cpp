// gradijent-cli practice: the method step by step in a terminal or a script, every number
// judged as it is typed.

#include "analysis/check/working_check.hpp"
#include "analysis/practice/practice_saved.hpp"
#include "analysis/practice/practice_session.hpp"
#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/input_lines.hpp"
#include "cli/task_options.hpp"
#include "cli/terminal_text.hpp"
#include "storage/text_file.hpp"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace gradijent::cli {

namespace {

struct PracticeArgs {
    TaskSource source;
    std::string tolerance = "0";
    std::optional<std::string> save;
    std::optional<std::string> resume;
};

bool StdinIsTerminal() {
#ifdef _WIN32
    return _isatty(0) != 0;
#else
    return isatty(0) != 0;
#endif
}

bool TaskOptionsGiven(const TaskSource& source) {
    const FieldArgs& f = source.fields;
    return f.objective || f.x0 || f.y0 || f.accuracy || f.constant || f.constraintsGiven ||
           source.taskName || source.taskFile || source.minimize;
}

void WriteLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::cout << VisibleText(line) << '\n';
    }
}

// The session to practise on: resumed from a saved text, or a new one on the chosen task.
// None after a refusal, which went to standard error with its status.
std::optional<PracticeSession> OpenSession(const PracticeArgs& args, double tolerance,
                                           int& status) {
    status = kExitUsage;
    if (args.resume) {
        if (TaskOptionsGiven(args.source)) {
            std::cerr << "--resume: zadatak je u snimljenoj vjezbi; opcije zadatka se ne "
                         "navode.\n";
            return std::nullopt;
        }
        const auto lines = ReadTextFileLines(*args.resume);
        if (!lines) {
            std::cerr << "Fajl " << VisibleText(*args.resume) << " nije moguce procitati.\n";
            return std::nullopt;
        }
        std::string text;
        for (const std::string& line : *lines) {
            text += line + '\n';
        }
        PracticeResume resume = ResumePractice(text);
        if (!resume.session) {
            std::cerr << VisibleText(*args.resume) << ": " << VisibleText(resume.error) << '\n';
            return std::nullopt;
        }
        return std::move(resume.session);
    }
    const std::optional<Task> task = ChosenTask(args.source);
    if (!task) {
        return std::nullopt;
    }
    return PracticeSession(*task, CheckOptions{tolerance});
}

int RunPractice(const PracticeArgs& args) {
    const std::optional<double> tolerance = ReadTolerance(args.tolerance);
    if (!tolerance) {
        std::cerr << "--tolerance: ocekuje se broj 0 ili veci (npr. 0.001).\n";
        return kExitUsage;
    }
    int status = kExitUsage;
    std::optional<PracticeSession> session = OpenSession(args, *tolerance, status);
    if (!session) {
        return status;
    }
    if (!session->Usable()) {
        // Refused or faulted before its start point: there is nothing to practise.
        WriteMessageLines(session->run().ending.text, std::cerr);
        return CheckedExit(ExitStatusOf(session->run().ending));
    }
    const bool terminal = StdinIsTerminal();
    std::cout << "Vjezba korak po korak. Upisi broj; ? savjet, ?? pravilo, ! prikazi "
                 "vrijednost;\nnakon greske prazan red: nastavi sa svojim brojem.\n";
    if (!session->Answers().empty()) {
        std::cout << "Nastavak snimljene vjezbe (" << session->Answers().size() << " odgovora).\n";
    }
    bool fresh = true; // the question has not been introduced yet
    // Ctrl+C ends the session as the end of input does: with its summary, the save and
    // status 0, since nothing went wrong; it is how a terminal session is left.
    InputLines input;
    while (!session->Finished()) {
        const PracticeQuestion& question = session->Current();
        if (fresh) {
            WriteLines(question.before);
            fresh = false;
        }
        std::cout << VisibleText(question.prompt) << std::flush;
        std::optional<std::string> next = input.Next();
        if (!next) {
            std::cout << '\n';
            break;
        }
        std::string& line = *next;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A terminal echoes the answer and its line end; a script's answers are echoed
        // here, so that the output reads as a transcript.
        if (!terminal) {
            std::cout << VisibleText(line) << '\n';
        }
        const PracticeReply reply = session->Answer(line);
        WriteLines(reply.lines);
        fresh = reply.closed;
    }
    WriteLines(session->ClosingLines());
    WriteLines(session->SummaryLines());
    if (args.save && !WriteFileAtomically(*args.save, SavePractice(*session))) {
        std::cerr << "Fajl " << VisibleText(*args.save) << " nije moguce snimiti.\n";
        return CheckedExit(kExitUsage);
    }
    return CheckedExit(kExitDone);
}

} // namespace

void AddPracticeCommand(CLI::App& app, int& status) {
    auto args = std::make_shared<PracticeArgs>();
    CLI::App* practice = app.add_subcommand(
        "practice", "Vjezbaj metodu korak po korak: svaki broj se provjerava odmah.");
    AddTaskSourceOptions(*practice, args->source);
    practice->add_option("--tolerance", args->tolerance,
                         "dozvoljeno odstupanje (podrazumijevano 0: pet decimala kao u logu)");
    practice->add_option("--save", args->save,
                         "na kraju snimi vjezbu (zadatak i odgovore) u fajl, za nastavak");
    practice->add_option("--resume", args->resume,
                         "nastavi vjezbu snimljenu sa --save (bez opcija zadatka)");
    practice->callback([args, &status] { status = RunPractice(*args); });
}

} // namespace gradijent::cli
