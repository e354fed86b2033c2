#include "cli/solve_report.hpp"

#include <nlohmann/json.hpp>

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

void WriteJsonReport(const MemoryWindow& window, std::ostream& out) {
    // ordered_json keeps the keys in the order they are written.
    nlohmann::ordered_json fields;
    fields["objective"] = window.FieldText(Field::Edit1);
    fields["constraints"] = window.constraintLines;
    fields["x0"] = window.FieldText(Field::Edit3);
    fields["y0"] = window.FieldText(Field::Edit4);
    fields["accuracy"] = window.FieldText(Field::Edit5);
    fields["constant"] = window.FieldText(Field::Edit6);
    fields["maximize"] = window.maximize;

    nlohmann::ordered_json report;
    report["fields"] = fields;
    report["messages"] = window.messages;
    report["fault"] = window.fault ? nlohmann::ordered_json(*window.fault) : nullptr;
    report["log"] = window.log;
    report["solution"] = ResultField(window, Field::Edit2);
    report["iterations"] = ResultField(window, Field::Edit7);
    // Texts from a stored task may hold any bytes; replace what is not UTF-8.
    out << report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace gradijent
