#include "cli/solve_report.hpp"

#include <nlohmann/json.hpp>

namespace gradijent {

namespace {

using Field = TaskWindow::Field;

std::string ResultField(const MemoryWindow& window, Field field) {
    return window.FieldWritten(field) ? window.FieldText(field) : std::string();
}

const char* StatusName(ReferenceStatus status) {
    switch (status) {
    case ReferenceStatus::Optimum:
        return "optimum";
    case ReferenceStatus::Unbounded:
        return "unbounded";
    case ReferenceStatus::Infeasible:
        return "infeasible";
    }
    return "infeasible";
}

// Numbers as texts written like the log's, as every other number of the report.
nlohmann::ordered_json ReferenceJson(const EndingReport& ending) {
    if (!ending.task) {
        return nullptr;
    }
    const ReferenceOptimum& optimum = ending.optimum;
    const bool found = optimum.status == ReferenceStatus::Optimum;
    nlohmann::ordered_json reference;
    reference["status"] = StatusName(optimum.status);
    reference["x"] = found ? nlohmann::ordered_json(ExtendedText(optimum.x)) : nullptr;
    reference["y"] = found ? nlohmann::ordered_json(ExtendedText(optimum.y)) : nullptr;
    reference["f"] = found ? nlohmann::ordered_json(ExtendedText(optimum.f)) : nullptr;
    reference["active"] = optimum.active;
    reference["unique"] = optimum.unique;
    const auto point = MethodPoint(ending.ending);
    if (found && point) {
        const Extended dx = optimum.x - point->first;
        const Extended dy = optimum.y - point->second;
        reference["distance"] = ExtendedText(SquareRoot(dx * dx + dy * dy));
    } else {
        reference["distance"] = nullptr;
    }
    reference["text"] = ending.referenceLine;
    return reference;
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

void WriteJsonReport(const MemoryWindow& window, const EndingReport& ending, std::ostream& out) {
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
    report["reference"] = ReferenceJson(ending);
    report["explanation"] = ending.explanation;
    // Texts from a stored task may hold any bytes; replace what is not UTF-8.
    out << report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace gradijent
