#include "algebra/h_terms.hpp"

#include "algebra/working_task.hpp"
#include "poly/read_number.hpp"
#include "poly/single.hpp"

namespace gradijent {

namespace {

float ReadCoefficient(std::string_view text) {
    return StoreSingle(ReadNumber(text));
}

bool IsOneOf(std::string_view term, std::initializer_list<std::string_view> forms) {
    for (std::string_view form : forms) {
        if (term == form) {
            return true;
        }
    }
    return false;
}

// The power of h an h-part stands for; 0 for a constant or anything unknown.
int HDegree(std::string_view part) {
    if (part == "h") {
        return 1;
    }
    if (part.size() == 3 && part[0] == 'h' && part[1] == '^' && part[2] >= '0' && part[2] <= '9') {
        return part[2] - '0';
    }
    return 0;
}

} // namespace

HTerm ReadHTerm(std::string_view term) {
    if (term.empty()) {
        return {0.0f, ""};
    }
    if (IsOneOf(term, {"h", "+h", "h^1", "+h^1"})) {
        return {1.0f, "h"};
    }
    if (IsOneOf(term, {"-h", "-h^1"})) {
        return {-1.0f, "h"};
    }
    if (IsOneOf(term, {"h^2", "+h^2"})) {
        return {1.0f, "h^2"};
    }
    if (term == "-h^2") {
        return {-1.0f, "h^2"};
    }
    const std::size_t n = term.size();
    if (n >= 3 && term[n - 3] == 'h' && term[n - 2] == '^' &&
        (term[n - 1] == '1' || term[n - 1] == '2')) {
        return {ReadCoefficient(term.substr(0, n - 3)), std::string(term.substr(n - 3))};
    }
    if (term[n - 1] == 'h') {
        return {ReadCoefficient(term.substr(0, n - 1)), "h"};
    }
    return {ReadCoefficient(term), kAbsent};
}

std::string MultiplyHParts(std::string_view a, std::string_view b) {
    const int degree = HDegree(a) + HDegree(b);
    if (degree == 0) {
        return {};
    }
    if (degree == 1) {
        return "h";
    }
    return "h^" + std::to_string(degree);
}

} // namespace gradijent
