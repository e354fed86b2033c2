/*
 * Formats exercises as text for three readers: the student sheet, the answer key and a CSV
 * summary. The sheet and key functions return separate lines and leave the page layout to the
 * caller, while the CSV comes back as one string. The texts of the task are copied as stored, with
 * no number read or rounded again. What a student must not see, the solution and the seed, goes
 * into the key functions and stays out of SheetLines and SheetTitle.
 */
#include "analysis/exercises/exercise_texts.hpp"

namespace gradijent {

namespace {

// A quote inside a quoted field is doubled, so a"b becomes "a""b". A start such as 1 ; 2 holds a
// semicolon and is therefore quoted too.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",;\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The separator goes in once some text has been collected, so empty lines at the front add none.
std::string Joined(const std::vector<std::string>& lines, const char* separator) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += separator;
        text += line;
    }
    return text;
}

std::string RequestText(const ExerciseRequest& request) {
    return "sjeme " + std::to_string(request.seed) + ", iteracija " +
           std::to_string(request.minIterations) + "-" + std::to_string(request.maxIterations) +
           ", vrsta " + ExerciseKindWord(request.kind);
}

// The kind in the student sheet's words; a set of any kind says nothing of it.
const char* KindText(ExerciseKind kind) {
    switch (kind) {
    case ExerciseKind::Inside:
        return "optimum unutar oblasti";
    case ExerciseKind::Boundary:
        return "optimum na granici oblasti";
    case ExerciseKind::Penalty:
        return "sa kaznenim clanovima";
    case ExerciseKind::Any:
        break;
    }
    return "";
}

} // namespace

const char* SenseWord(const Task& task) {
    return task.maximize ? "max" : "min";
}

std::string StartText(const Task& task) {
    return task.x0 + " ; " + task.y0;
}

std::vector<std::string> SheetLines(const Exercise& exercise) {
    const Task& task = exercise.task;
    std::vector<std::string> lines;
    lines.push_back("Zadatak " + exercise.name);
    // The explicit std::string is needed: SenseWord returns a plain pointer, and a pointer and a
    // literal cannot be joined with +.
    lines.push_back(std::string(SenseWord(task)) + " F(X,Y) = " + task.objective);
    lines.push_back("Ogranicenja:");
    for (const std::string& line : task.constraints)
        lines.push_back("    " + line);
    lines.push_back("Pocetna tacka: X0=" + task.x0 + " ; Y0=" + task.y0);
    lines.push_back("Tacnost: " + task.accuracy + "    Konstanta kazne K: " + task.constant);
    return lines;
}

std::vector<std::string> KeyLines(const Exercise& exercise) {
    const Task& task = exercise.task;
    std::vector<std::string> lines;
    lines.push_back("Zadatak " + exercise.name + ": " + SenseWord(task) +
                    " F(X,Y) = " + task.objective + " ; " + Joined(task.constraints, " ; "));
    lines.push_back("Pocetna tacka: X0=" + task.x0 + " ; Y0=" + task.y0 +
                    "    Tacnost: " + task.accuracy + "    K: " + task.constant);
    lines.push_back("Rjesenje zadatka je: " + exercise.solution);
    lines.push_back("Izvrseno je ukupno: " + exercise.iterationsText + " iteracija.");
    lines.push_back("Tacan optimum: " + exercise.optimum);
    // The working is stored from index 0 and headed from iteration 1. A run with a single
    // iteration gets one block, and without any working the key ends at the true optimum.
    for (std::size_t i = 0; i < exercise.working.size(); ++i) {
        lines.push_back("Postupak iteracije " + std::to_string(i + 1) + ":");
        for (const std::string& line : exercise.working[i])
            lines.push_back("    " + line);
    }
    return lines;
}

std::string SheetTitle(const ExerciseRequest& request) {
    // No seed: with it any student could make the key again.
    std::string title = "Zadaci za vjezbu (iteracija " + std::to_string(request.minIterations) +
                        "-" + std::to_string(request.maxIterations);
    const std::string kind = KindText(request.kind);
    // The comma belongs to the kind, so both appear together, as in "(iteracija 2-5, optimum
    // unutar oblasti)".
    if (!kind.empty())
        title += ", " + kind;
    return title + ")";
}

std::string KeyTitle(const ExerciseRequest& request) {
    return "Rjesenja zadataka za vjezbu (" + RequestText(request) + ")";
}

std::string ExerciseCsv(const std::vector<Exercise>& exercises) {
    std::string csv = "ime,max/min,funkcija cilja,ogranicenja,pocetna tacka,tacnost,K,"
                      "iteracija,rjesenje,optimum\n";
    for (const Exercise& exercise : exercises) {
        const Task& task = exercise.task;
        // The order must match the ten column names of the header line above; nothing checks it,
        // so a new column has to be added in both places.
        const std::string fields[] = {
            exercise.name,     SenseWord(task), task.objective, Joined(task.constraints, "; "),
            StartText(task),   task.accuracy,   task.constant,  exercise.iterationsText,
            exercise.solution, exercise.optimum};
        std::string row;
        for (const std::string& field : fields) {
            // This relies on the first field not being empty, or its comma would be lost; names
            // from ExerciseName start with "v".
            if (!row.empty())
                row += ',';
            row += CsvField(field);
        }
        csv += row + '\n';
    }
    return csv;
}

} // namespace gradijent
