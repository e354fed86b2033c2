#include "storage/index_file.hpp"

#include "storage/text_file.hpp"

#include <filesystem>
#include <system_error>

namespace gradijent {

bool IndexFileExists() {
    // Only a plain "no such file" counts as missing: an index that cannot even be looked
    // at must not be replaced by a fresh one-line index.
    std::error_code error;
    const auto status = std::filesystem::status(kIndexFileName, error);
    return status.type() != std::filesystem::file_type::not_found;
}

std::optional<std::vector<std::string>> ReadIndexFile() {
    return ReadTextFileLines(kIndexFileName);
}

void WriteIndexFile(const std::vector<std::string>& lines) {
    WriteTextFileLines(kIndexFileName, lines);
}

} // namespace gradijent
