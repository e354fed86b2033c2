/*
 * Writes a finished run as plain text, to streams that the caller chooses: the log, the result and
 * the ending for the report, the messages and the fault for errors.
 */
#include "cli/solve_report.hpp"

namespace gradijent {

void WritePlainReport(const Run& run, std::ostream& out) {
    for (const std::string& line : run.log) {
        out << line << '\n';
    }
    out << "Rjesenje zadatka je: " << run.solution << '\n';
    out << "Izvrseno je ukupno: " << run.iterations << " iteracija." << '\n';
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

void WriteMessages(const Run& run, std::ostream& err) {
    // Taken by value because the run is const: the "\r" is replaced in the copy, and "a\rb" comes
    // out as two lines.
    for (std::string message : run.messages) {
        for (char& c : message) {
            if (c == '\r') {
                c = '\n';
            }
        }
        err << message << '\n';
    }
    if (run.fault) {
        err << *run.fault << '\n';
    }
}

} // namespace gradijent
