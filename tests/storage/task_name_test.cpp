/*
 * Pins how a task's name turns into its file name and back, and which names are refused.
 * TaskFileName puts "zad" and ".txt" around the name, TaskNameOfIndexLine takes that wrapping off
 * again, and a round trip ties the two together. The tests pass only strings and open no file.
 */
#include "storage/task_file.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gradijent {
namespace {

TEST(TaskFileName, KeepsTheNameAsItStands) {
    EXPECT_EQ(TaskFileName("7"), "zad7.txt");
    EXPECT_EQ(TaskFileName(" 7 "), "zad 7 .txt");
    EXPECT_EQ(TaskFileName(""), "zad.txt");
    EXPECT_EQ(TaskFileName("1.5"), "zad1.5.txt");
}

struct IndexLineCase {
    std::string line;
    std::string name;
};

TEST(TaskNameOfIndexLine, IsTheTextBetweenZadAndTxt) {
    // The wrapping is matched exactly, case and outer spaces included, and comes off once:
    // "zad.txt.txt" still keeps ".txt".
    const IndexLineCase cases[] = {
        {"zad7.txt", "7"},
        {"zad 7 .txt", " 7 "},
        // A "." inside the name stays: cutting it there made the task unreachable.
        {"zad1.5.txt", "1.5"},
        {"zad..txt", "."},
        {"zad.txt.txt", ".txt"},
        {"zadzad.txt", "zad"},
        {"zad.txt", ""},
        // Lines not of the form zad<name>.txt give the empty name.
        {"", ""},
        {"zad7", ""},
        {"zad7.tx", ""},
        {"zad7.TXT", ""},
        {"ZAD7.txt", ""},
        {"7.txt", ""},
        {" zad7.txt", ""},
        {"zad7.txt ", ""},
        {"zad.tx", ""},
        {"zatxt", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TaskNameOfIndexLine(c.line), c.name) << "index line \"" << c.line << "\"";
    }
}

TEST(TaskNameOfIndexLine, InvertsTaskFileName) {
    for (const std::string name : {"7", "1.5", " a b ", "", "x.txt", "zad", "\xe8"}) {
        EXPECT_EQ(TaskNameOfIndexLine(TaskFileName(name)), name) << "name \"" << name << "\"";
    }
}

TEST(IsSafeTaskName, RefusesPathSeparatorsAndControlCharacters) {
    // The NUL case needs the counted constructor, because the literal "\0" would give the empty
    // name, which is accepted below.
    const std::string unsafe[] = {"a/b",  "../x", "/",   "a\\b",  "\\",
                                  "7\n",  "a\rb", "\t7", "x\x1f", std::string(1, '\0'),
                                  "a\x7f"};
    for (const auto& name : unsafe) {
        EXPECT_FALSE(IsSafeTaskName(name)) << "name \"" << name << "\"";
    }
    // ".." passes since it holds no separator and becomes the plain file name "zad...txt". "\x80"
    // and "\xff" are negative where char is signed, so a signed comparison with the space would
    // refuse them.
    const std::string safe[] = {"",    "7",  " 7 ",  "1.5",  "..", "a b",
                                "zad", "~x", "\x80", "\xff", "a:b"};
    for (const auto& name : safe) {
        EXPECT_TRUE(IsSafeTaskName(name)) << "name \"" << name << "\"";
    }
}

} // namespace
} // namespace gradijent
