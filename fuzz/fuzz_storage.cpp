// Random bytes as the contents of a task file and of an index file. The reader must
// never read past the last line, must agree with the in-memory parse, and whatever it
// reads must come back the same through the writer. All files live in a temporary
// directory that is removed at exit; the current directory is never changed, so that
// libFuzzer's own corpus and crash files stay where it was started.
#include "poly/numbers.hpp"
#include "storage/task_file.hpp"
#include "storage/text_file.hpp"

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path scratch;

void RemoveScratch() {
    std::error_code error;
    std::filesystem::remove_all(scratch, error);
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_storage: %s\n", what);
        std::abort();
    }
}

void WriteRaw(const char* path, const std::string& bytes) {
    std::FILE* file = std::fopen(path, "wb");
    Check(file != nullptr, "cannot write the input file");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// The input's lines as the fields of a new task: written and read back, it must give
// the trimmed fields.
void CheckNewTaskRoundTrip(const std::vector<std::string>& lines) {
    using namespace gradijent;
    if (lines.size() < 5) {
        return;
    }
    const StoredTask stored{
        "n",
        {lines[0], {lines.begin() + 5, lines.end()}, lines[1], lines[2], lines[3], lines[4], true}};
    const Task& task = stored.task;
    StoredTask expected{"n",
                        {Trim(task.objective),
                         {},
                         Trim(task.x0),
                         Trim(task.y0),
                         Trim(task.accuracy),
                         Trim(task.constant),
                         true}};
    for (const std::string& line : task.constraints) {
        expected.task.constraints.push_back(Trim(line));
        if (expected.task.constraints.back() == "poctacx") {
            return;
        }
    }
    WriteNewTaskFile(stored, scratch);
    const StorageResult read = ReadTaskFile("n", scratch);
    Check(read.done, "a new task does not read back");
    Check(read.task == expected, "a new task reads back different");
}

// The input as a task file: the file reader agrees with the in-memory parse, and what
// it reads survives the changed-task writer.
void CheckReadAndRewrite(const std::string& bytes, const std::vector<std::string>& lines) {
    using namespace gradijent;
    WriteRaw((scratch / "zadf.txt").string().c_str(), bytes);
    const StorageResult fromFile = ReadTaskFile("f", scratch);
    const StorageResult fromLines = TaskOfFileLines(lines);
    Check(fromFile.message == fromLines.message, "file and in-memory reading disagree");
    if (!fromFile.done) {
        return;
    }
    StoredTask expected = fromLines.task;
    expected.name = "f";
    Check(fromFile.task == expected, "file and in-memory fields disagree");

    const Task& task = fromFile.task.task;
    // A constraint line that trims to the start X key would end the constraints early.
    for (const std::string& line : task.constraints) {
        if (Trim(line) == "poctacx") {
            return;
        }
    }
    WriteChangedTaskFile("g", fromFile.task, scratch);
    const StorageResult again = ReadTaskFile("g", scratch);
    Check(again.done, "a changed task does not read back");
    std::vector<std::string> kept;
    for (const std::string& line : task.constraints) {
        if (!line.empty()) {
            kept.push_back(Trim(line));
        }
    }
    Check(again.task == StoredTask{"g",
                                   {task.objective, kept, task.x0, task.y0, task.accuracy,
                                    task.constant, true}},
          "a changed task reads back different");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-storage-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "cannot make a temporary directory");
    scratch = pattern;
    std::atexit(RemoveScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gradijent;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const auto lines = SplitLines(bytes);
    for (const std::string& line : lines) {
        Check(!HasLineBreak(line), "a line holds a line break");
        const std::string name = TaskNameOfIndexLine(line);
        Check(name.empty() || name.size() + 7 == line.size(), "name is not the middle of its line");
        if (!name.empty()) {
            Check(TaskFileName(name) == line, "index line does not come back from its name");
        }
    }
    Check(SplitLines(JoinLines(lines)) == lines, "lines do not survive a write and a read");

    CheckNewTaskRoundTrip(lines);
    CheckReadAndRewrite(bytes, lines);
    return 0;
}
