#include "algebra/h_terms.hpp"

#include <gtest/gtest.h>

namespace gradijent {
namespace {

struct HTermCase {
    const char* term;
    float coefficient;
    const char* hpart;
};

TEST(ReadHTerm, CoefficientAndPowerOfH) {
    const HTermCase cases[] = {
        {"-4.00000h", -4.0f, "h"},
        {"+4.00000h^2", 4.0f, "h^2"},
        {"2.50000h^1", 2.5f, "h^1"}, // the written form is kept
        {"1.00000", 1.0f, "N"},
        {"-h^1", -1.0f, "h"},
        {"", 0.0f, ""},
        {"h", 1.0f, "h"},
        {"+h", 1.0f, "h"},
        {"h^1", 1.0f, "h"},
        {"+h^1", 1.0f, "h"},
        {"-h", -1.0f, "h"},
        {"h^2", 1.0f, "h^2"},
        {"+h^2", 1.0f, "h^2"},
        {"-h^2", -1.0f, "h^2"},
        {"3.50000", 3.5f, "N"},
        {"-0.25000h^2", -0.25f, "h^2"},
        // shapes that never come from the line: read as a constant
        {"4.00000h^3", 400000.0f, "N"},
        {"2.00000H", 200000.0f, "N"},
    };
    for (const HTermCase& c : cases) {
        SCOPED_TRACE(c.term);
        const HTerm read = ReadHTerm(c.term);
        EXPECT_EQ(read.coefficient, c.coefficient);
        EXPECT_EQ(read.hpart, c.hpart);
    }
}

TEST(MultiplyHParts, PowerOfTheProduct) {
    const char* const cases[][3] = {
        {"h", "h", "h^2"},
        {"h", "N", "h"},
        {"N", "h", "h"},
        {"N", "N", ""}, // a constant product has no h-part at all, not "N"
        // beyond the line's first-degree factors the degrees add
        {"h^1", "N", "h"},
        {"", "h", "h"},
        {"h^2", "h", "h^3"},
        {"h^2", "h^2", "h^4"},
        {"Z", "N", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + " * " + c[1]);
        EXPECT_EQ(MultiplyHParts(c[0], c[1]), c[2]);
    }
}

} // namespace
} // namespace gradijent
