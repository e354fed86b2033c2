// The count forms of Bosnian nouns: the last digit decides, except that the last two
// digits 11 to 14 always take the plural.
#include "analysis/count_words.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace gradijent {
namespace {

struct CountRow {
    std::int64_t count;
    const char* text;
};

const CountRow kRows[] = {
    {0, "0 clanova"},       {1, "1 clan"},        {2, "2 clana"},       {3, "3 clana"},
    {4, "4 clana"},         {5, "5 clanova"},     {10, "10 clanova"},   {11, "11 clanova"},
    {12, "12 clanova"},     {13, "13 clanova"},   {14, "14 clanova"},   {15, "15 clanova"},
    {21, "21 clan"},        {22, "22 clana"},     {24, "24 clana"},     {25, "25 clanova"},
    {101, "101 clan"},      {111, "111 clanova"}, {112, "112 clanova"}, {122, "122 clana"},
    {1000, "1000 clanova"}, {1001, "1001 clan"},  {-1, "-1 clan"},      {-12, "-12 clanova"},
};

TEST(CountWords, TermFormsFollowTheLastDigits) {
    for (const CountRow& row : kRows) {
        EXPECT_EQ(CountOf(row.count, kTermForms), row.text) << row.count;
    }
}

TEST(CountWords, OtherNounsTakeTheirOwnForms) {
    const NounForms iterations{"iteracija", "iteracije", "iteracija"};
    EXPECT_EQ(CountOf(3, iterations), "3 iteracije");
    EXPECT_EQ(CountOf(13, iterations), "13 iteracija");
}

} // namespace
} // namespace gradijent
