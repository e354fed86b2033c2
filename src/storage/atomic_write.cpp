#include "storage/atomic_write.hpp"

#include "storage/storage_error.hpp"

#include <atomic>
#include <cstdio>
#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define GRADIJENT_HAVE_FSYNC 1
#endif

namespace gradijent {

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

} // namespace gradijent
