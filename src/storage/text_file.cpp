#include "storage/text_file.hpp"

#include <atomic>
#include <cstdio>
#include <string>
#include <system_error>
#include <unistd.h>

#if defined(__unix__) || defined(__APPLE__)
#define GRADIJENT_HAVE_FSYNC 1
#endif

namespace gradijent {

std::string CannotWriteMessage(const std::string& fileName) {
    return "Fajl " + fileName + " nije moguce snimiti.";
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

namespace {

std::atomic<unsigned> temporaryCounter{0};

// A short name of its own, so that a target name close to the file system's limit
// does not make the temporary name too long.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target, unsigned attempt) {
    std::string name = ".gradijent-";
#if defined(GRADIJENT_HAVE_FSYNC)
    name += std::to_string(static_cast<long>(::getpid()));
    name += '-';
#endif
    name += std::to_string(temporaryCounter.fetch_add(1) + attempt);
    name += ".tmp";
    return target.parent_path() / name;
}

// "x" creates the file only when no file of that name exists, so two writers never
// share a temporary file.
std::FILE* CreateTemporary(const std::filesystem::path& target, std::filesystem::path& created) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        created = TemporaryPathBeside(target, attempt);
        if (std::FILE* file = std::fopen(created.string().c_str(), "wbx")) {
            return file;
        }
    }
    return nullptr;
}

bool WriteAndFlush(std::FILE* file, std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        return false;
    }
    if (std::fflush(file) != 0) {
        return false;
    }
#if defined(GRADIJENT_HAVE_FSYNC)
    // Without it a crash just after the rename may leave an empty file under the new name.
    if (::fsync(::fileno(file)) != 0) {
        return false;
    }
#endif
    return true;
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::string fileName = path.filename().string();
    std::filesystem::path temporary;
    std::FILE* file = CreateTemporary(path, temporary);
    if (file == nullptr) {
        throw StorageError(CannotWriteMessage(fileName));
    }
    const bool written = WriteAndFlush(file, bytes);
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed) {
        std::filesystem::rename(temporary, path, error);
        if (!error) {
            return;
        }
    }
    std::filesystem::remove(temporary, error);
    throw StorageError(CannotWriteMessage(fileName));
}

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
