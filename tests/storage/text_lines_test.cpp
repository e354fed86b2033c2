/*
 * Checks how text is cut into lines and joined again, first on strings and then through files. One
 * table of cases drives splitting, the join round trip and reading, so the three have to agree.
 * Files are prepared and inspected as raw bytes, which keeps the line breaks themselves under
 * test.
 */
#include "storage/scratch_dir.hpp"
#include "storage/text_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

using Lines = std::vector<std::string>;
using testing::ReadBytes;
using testing::WriteBytes;

struct SplitCase {
    std::string text;
    Lines lines;
};

// A CR LF pair is one break, but LF CR is two, so "a\n\rb" has an empty line in the middle. A
// final break opens no further line: "\r\n" is one empty line, while "" is none. The text with a
// NUL gives its length, since a plain literal would end there.
const SplitCase kSplitCases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\r\nb", {"a", "b"}},
    {"a\nb\n", {"a", "b"}},
    {"a\rb\r", {"a", "b"}},
    {"a\rb", {"a", "b"}},
    {"a\n\rb", {"a", "", "b"}},
    {"a\r\rb", {"a", "", "b"}},
    {"a\r\n\r\nb", {"a", "", "b"}},
    {"\r\n", {""}},
    {"\n\n", {"", ""}},
    {"\r", {""}},
    {"a\r\n\r\n", {"a", ""}},
    {" a \t\r\n", {" a \t"}},
    {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
};

std::string Shown(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        shown += c == '\r'   ? std::string("\\r")
                 : c == '\n' ? std::string("\\n")
                             : std::string(1, c);
    }
    return shown;
}

TEST(SplitLines, CutsAtCrLfAndCrLf) {
    for (const auto& c : kSplitCases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << "text \"" << Shown(c.text) << "\"";
    }
}

TEST(JoinLines, EndsEveryLineWithCrLf) {
    EXPECT_EQ(JoinLines({}), "");
    EXPECT_EQ(JoinLines({""}), "\r\n");
    EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    // The breaks may change but the lines may not: "a\rb" splits into a and b, joins as
    // "a\r\nb\r\n" and splits into the same two.
    for (const auto& c : kSplitCases) {
        EXPECT_EQ(SplitLines(JoinLines(c.lines)), c.lines) << "text \"" << Shown(c.text) << "\"";
    }
}

class TextFileTest : public testing::ScratchDirTest {};

TEST_F(TextFileTest, ReadsAnyLineBreaksAndAFinalLineWithoutOne) {
    for (const auto& c : kSplitCases) {
        WriteBytes("f.txt", c.text);
        const auto lines = ReadTextFileLines("f.txt");
        // Stops the test here, since the next line dereferences the optional. An empty file must
        // give a present list without lines, not an absent one.
        ASSERT_TRUE(lines.has_value()) << "text \"" << Shown(c.text) << "\"";
        EXPECT_EQ(*lines, c.lines) << "text \"" << Shown(c.text) << "\"";
    }
}

TEST_F(TextFileTest, MissingFileOrDirectoryCannotBeRead) {
    EXPECT_FALSE(ReadTextFileLines("missing.txt").has_value());
    std::filesystem::create_directory("dir.txt");
    EXPECT_FALSE(ReadTextFileLines("dir.txt").has_value());
}

TEST_F(TextFileTest, WritesWithCrLfReplacingTheWholeFile) {
    // Longer than the new content, so a tail left by overwriting without truncation would show.
    WriteBytes("f.txt", "a much longer earlier content\n");
    WriteTextFileLines("f.txt", {"x", "", "y"});
    EXPECT_EQ(ReadBytes("f.txt"), "x\r\n\r\ny\r\n");
    WriteTextFileLines("f.txt", {});
    EXPECT_TRUE(std::filesystem::exists("f.txt"));
    EXPECT_EQ(ReadBytes("f.txt"), "");
    EXPECT_EQ(testing::DirectoryEntries(), Lines{"f.txt"});
}

TEST_F(TextFileTest, UnwritableFileFailsAndLeavesNothing) {
    // A directory under the target's name blocks the write even for a user whom file permissions
    // do not stop.
    std::filesystem::create_directory("f.txt");
    EXPECT_FALSE(WriteTextFileLines("f.txt", {"x"}));
    EXPECT_TRUE(std::filesystem::is_directory("f.txt"));
    EXPECT_EQ(testing::DirectoryEntries(), Lines{"f.txt"}) << "a temporary file was left behind";
    EXPECT_FALSE(WriteTextFileLines("no-such-dir/f.txt", {"x"}));
}

} // namespace
} // namespace gradijent
