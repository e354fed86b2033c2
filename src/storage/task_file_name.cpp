#include "storage/task_file_name.hpp"

namespace gradijent {

namespace {
constexpr std::string_view kPrefix = "zad";
constexpr std::string_view kSuffix = ".txt";
} // namespace

std::string TaskFileName(std::string_view name) {
    std::string fileName(kPrefix);
    fileName += name;
    fileName += kSuffix;
    return fileName;
}

std::string TaskNameOfIndexLine(std::string_view line) {
    // The whole middle is the name, so a name holding a "." survives the round trip
    // through the index.
    if (line.size() < kPrefix.size() + kSuffix.size() || !line.starts_with(kPrefix) ||
        !line.ends_with(kSuffix)) {
        return {};
    }
    return std::string(line.substr(kPrefix.size(), line.size() - kPrefix.size() - kSuffix.size()));
}

} // namespace gradijent
