#include "cli/solve_report.hpp"

namespace gradijent {

namespace {

using Field = TaskWindow::Field;

std::string ResultField(const MemoryWindow& window, Field field) {
    return window.FieldWritten(field) ? window.FieldText(field) : std::string();
}

} // namespace

int ExitStatusOf(SolveOutcome outcome) {
    switch (outcome) {
    case SolveOutcome::Ended:
        return 0;
    case SolveOutcome::Refused:
        return 1;
    case SolveOutcome::Diverged:
        return 3;
    case SolveOutcome::Stopped:
    case SolveOutcome::Cancelled:
        return 4;
    case SolveOutcome::Faulted:
        return 5;
    }
    return 5;
}

void WritePlainReport(const MemoryWindow& window, std::ostream& out) {
    for (const std::string& line : window.log) {
        out << line << '\n';
    }
    out << "Rjesenje zadatka je: " << ResultField(window, Field::Edit2) << '\n';
    out << "Izvrseno je ukupno: " << ResultField(window, Field::Edit7) << " iteracija." << '\n';
}

void WriteEndingReport(const EndingReport& report, std::ostream& out) {
    if (!report.task) {
        return;
    }
    out << report.referenceLine << '\n';
    if (!report.explanation.empty()) {
        out << "Objasnjenje:" << '\n';
        for (const std::string& line : report.explanation) {
            out << line << '\n';
        }
    }
}

void WriteMessages(const MemoryWindow& window, std::ostream& err) {
    for (std::string message : window.messages) {
        for (char& c : message) {
            if (c == '\r') {
                c = '\n';
            }
        }
        err << message << '\n';
    }
    if (window.fault) {
        err << *window.fault << '\n';
    }
}

} // namespace gradijent
