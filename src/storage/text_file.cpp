#include "storage/text_file.hpp"

#include "storage/atomic_write.hpp"
#include "storage/text_lines.hpp"

#include <cstdio>

namespace gradijent {

std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, count);
    }
    // A directory opens on some systems and fails only on the first read.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return SplitLines(text);
}

void WriteTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    WriteFileAtomically(path, JoinLines(lines));
}

} // namespace gradijent
