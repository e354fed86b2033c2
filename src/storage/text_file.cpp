#include "storage/text_file.hpp"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gradijent {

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

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

namespace {

constexpr std::string_view kTemporaryPrefix = ".gradijent-";
constexpr std::string_view kTemporarySuffix = ".tmp";

std::atomic<unsigned> temporaryCounter{0};

unsigned long CurrentProcess() {
#if defined(_WIN32)
    return static_cast<unsigned long>(::GetCurrentProcessId());
#else
    return static_cast<unsigned long>(::getpid());
#endif
}

bool ProcessRuns(unsigned long process) {
#if defined(_WIN32)
    HANDLE handle =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    if (handle == nullptr) {
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(handle, &code) && code == STILL_ACTIVE;
    ::CloseHandle(handle);
    return running;
#else
    // EPERM means the process runs under another user: its file is not ours to judge.
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
#endif
}

// A short name of its own, so that a target name close to the file system's limit
// does not make the temporary name too long.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target) {
    std::string name(kTemporaryPrefix);
    name += std::to_string(CurrentProcess());
    name += '-';
    name += std::to_string(temporaryCounter.fetch_add(1));
    name += kTemporarySuffix;
    return DirectoryOf(target) / name;
}

// The process of a temporary file's name, or 0 when the name is not one of ours.
unsigned long ProcessOfTemporary(const std::string& name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
        return 0;
    }
    const std::string middle = name.substr(
        kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 10 || dash + 1 == middle.size()) {
        return 0;
    }
    unsigned long process = 0;
    for (std::size_t i = 0; i < middle.size(); ++i) {
        const char c = middle[i];
        if (i == dash) {
            continue;
        }
        if (c < '0' || c > '9') {
            return 0;
        }
        if (i < dash) {
            process = process * 10 + static_cast<unsigned long>(c - '0');
        }
    }
    return process;
}

// The lines of an open file of the given size, read through readChunk (bytes read, 0 at
// the end, negative on an error); TooLarge beyond kMaxStoredFileBytes.
template <typename ReadChunk>
TextFileRead ReadLinesWithin(std::uintmax_t size, ReadChunk readChunk) {
    if (size > kMaxStoredFileBytes) {
        return {std::nullopt, ReadFailure::TooLarge};
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const std::ptrdiff_t count = readChunk(buffer, sizeof buffer);
        if (count < 0) {
            return {std::nullopt, ReadFailure::Unreadable};
        }
        if (count == 0) {
            return {SplitLines(text), ReadFailure::None};
        }
        // The file may grow while it is read.
        text.append(buffer, static_cast<std::size_t>(count));
        if (text.size() > kMaxStoredFileBytes) {
            return {std::nullopt, ReadFailure::TooLarge};
        }
    }
}

} // namespace

void RemoveStaleTemporaries(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const unsigned long process = ProcessOfTemporary(entries->path().filename().string());
        if (process != 0 && process != CurrentProcess() && !ProcessRuns(process)) {
            std::error_code ignored;
            std::filesystem::remove(entries->path(), ignored);
        }
    }
}

#if defined(_WIN32)

namespace {

bool WriteAllTo(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool MoveOnto(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// ReplaceFileW keeps the old file's attributes and access rights. Some implementations
// accept only full paths there, and some file systems do not offer it at all; without a
// backup name a failed ReplaceFileW leaves the old file under its name and the temporary
// beside it, so the plain replacing move can still follow.
bool ReplaceExisting(const std::filesystem::path& path, const std::filesystem::path& temporary) {
    std::error_code pathError;
    std::error_code temporaryError;
    const std::filesystem::path fullPath =
        std::filesystem::absolute(path, pathError).make_preferred();
    const std::filesystem::path fullTemporary =
        std::filesystem::absolute(temporary, temporaryError).make_preferred();
    if (!pathError && !temporaryError &&
        ::ReplaceFileW(fullPath.c_str(), fullTemporary.c_str(), nullptr,
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0) {
        return true;
    }
    return MoveOnto(temporary, path);
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY |
                                 FILE_ATTRIBUTE_DEVICE)) != 0) {
        return false;
    }
    RemoveStaleTemporaries(DirectoryOf(path));
    std::filesystem::path temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = TemporaryPathBeside(path);
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) {
            return false;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool written = WriteAllTo(file, bytes) && ::FlushFileBuffers(file);
    const bool closed = ::CloseHandle(file) != 0;
    const bool replaced = written && closed &&
                          (exists ? ReplaceExisting(path, temporary) : MoveOnto(temporary, path));
    if (!replaced) {
        ::DeleteFileW(temporary.c_str());
    }
    return replaced;
}

TextFileRead ReadTextFile(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return {std::nullopt, missing ? ReadFailure::Missing : ReadFailure::Unreadable};
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return {std::nullopt, ReadFailure::NotRegular};
    }
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {std::nullopt, ReadFailure::Unreadable};
    }
    LARGE_INTEGER size{};
    TextFileRead read{std::nullopt, ReadFailure::NotRegular};
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        read.failure = ReadFailure::NotRegular;
    } else if (!::GetFileSizeEx(file, &size)) {
        read.failure = ReadFailure::Unreadable;
    } else {
        read = ReadLinesWithin(
            static_cast<std::uintmax_t>(size.QuadPart),
            [file](char* buffer, std::size_t capacity) -> std::ptrdiff_t {
                DWORD count = 0;
                if (!::ReadFile(file, buffer, static_cast<DWORD>(capacity), &count, nullptr)) {
                    return -1;
                }
                return static_cast<std::ptrdiff_t>(count);
            });
    }
    ::CloseHandle(file);
    return read;
}

TextFileRead ReadOwnTextFile(const std::filesystem::path& path) {
    return ReadTextFile(path);
}

StorageLock::StorageLock(const std::filesystem::path& directory)
    : path_(directory / kLockFileName) {
    HANDLE file = ::CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    OVERLAPPED whole{};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        ::CloseHandle(file);
        return;
    }
    handle_ = file;
    held_ = true;
    failure_ = LockFailure::None;
}

StorageLock::~StorageLock() {
    if (held_) {
        OVERLAPPED whole{};
        ::UnlockFileEx(static_cast<HANDLE>(handle_), 0, MAXDWORD, MAXDWORD, &whole);
        ::CloseHandle(static_cast<HANDLE>(handle_));
    }
}

#else

namespace {

bool WriteAllTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A file without a name in the target's directory: a crash before it is named leaves
// nothing behind. Not every system and file system has it.
int OpenAnonymous([[maybe_unused]] const std::filesystem::path& directory) {
#if defined(O_TMPFILE)
    return ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    return -1;
#endif
}

// Gives an anonymous file a temporary name beside the target.
bool NameAnonymous(int fd, const std::filesystem::path& target, std::filesystem::path& named) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        named = TemporaryPathBeside(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    named.clear();
    return false;
}

// O_EXCL creates the file only when no file of that name exists, so two writers never
// share a temporary file.
int CreateNamed(const std::filesystem::path& target, std::filesystem::path& named) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        named = TemporaryPathBeside(target);
        const int fd = ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) {
                named.clear();
            }
            return fd;
        }
    }
    named.clear();
    return -1;
}

// The bytes, the old file's mode and a flush to disk: without the flush a crash just
// after the rename may leave an empty file under the target's name.
bool FillTemporary(int fd, std::string_view bytes, const struct stat* old) {
    return WriteAllTo(fd, bytes) && (old == nullptr || ::fchmod(fd, old->st_mode & 07777) == 0) &&
           ::fsync(fd) == 0;
}

void SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return false;
    }
    // The rename would replace a file the user may not write (read-only, or someone
    // else's in a shared directory) and would put a plain file in place of a device.
    if (exists &&
        (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)) {
        return false;
    }
    const std::filesystem::path directory = DirectoryOf(path);
    RemoveStaleTemporaries(directory);
    std::filesystem::path temporary;
    bool ok = false;
    int fd = OpenAnonymous(directory);
    if (fd >= 0) {
        ok =
            FillTemporary(fd, bytes, exists ? &old : nullptr) && NameAnonymous(fd, path, temporary);
        ::close(fd);
    }
    if (!ok && temporary.empty()) {
        fd = CreateNamed(path, temporary);
        if (fd < 0) {
            return false;
        }
        ok = FillTemporary(fd, bytes, exists ? &old : nullptr);
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(directory);
    return true;
}

namespace {

TextFileRead ReadTextFileWith(const std::filesystem::path& path, bool ownOnly) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                            (ownOnly ? O_NOFOLLOW : 0));
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        if (ownOnly && errno == ELOOP) {
            return {std::nullopt, ReadFailure::NotRegular};
        }
        return {std::nullopt, missing ? ReadFailure::Missing : ReadFailure::Unreadable};
    }
    struct stat info {};
    TextFileRead read{std::nullopt, ReadFailure::Unreadable};
    // A file that cannot be looked at, or (when only the user's own will do) another
    // user's file, stays unreadable.
    const bool looked = ::fstat(fd, &info) == 0;
    if (looked && !S_ISREG(info.st_mode)) {
        read.failure = ReadFailure::NotRegular;
    } else if (looked && (!ownOnly || info.st_uid == ::geteuid())) {
        read = ReadLinesWithin(static_cast<std::uintmax_t>(info.st_size),
                               [fd](char* buffer, std::size_t capacity) -> std::ptrdiff_t {
                                   ssize_t count = 0;
                                   do {
                                       count = ::read(fd, buffer, capacity);
                                   } while (count < 0 && errno == EINTR);
                                   return count;
                               });
    }
    ::close(fd);
    return read;
}

} // namespace

TextFileRead ReadTextFile(const std::filesystem::path& path) {
    return ReadTextFileWith(path, false);
}

TextFileRead ReadOwnTextFile(const std::filesystem::path& path) {
    return ReadTextFileWith(path, true);
}

StorageLock::StorageLock(const std::filesystem::path& directory)
    : path_(directory / kLockFileName) {
    // The holder removes the lock file before letting go, so a waiter may wake up
    // holding a file that no longer has the name: it then tries again with the new one.
    // Never through a link (another user's link would make us create their file), and
    // O_NONBLOCK so that a pipe under the name cannot hold the command.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int fd =
            ::open(path_.c_str(),
                   O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
        if (fd < 0) {
            failure_ = errno == ELOOP || errno == EISDIR || errno == ENXIO
                           ? LockFailure::NotRegular
                           : LockFailure::CannotCreate;
            return;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            failure_ = LockFailure::NotRegular;
            return;
        }
        if (opened.st_uid != ::geteuid()) {
            ::close(fd);
            failure_ = LockFailure::OthersFile;
            return;
        }
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        struct stat held {};
        struct stat named {};
        if (locked == 0 && ::fstat(fd, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            fd_ = fd;
            held_ = true;
            failure_ = LockFailure::None;
            return;
        }
        ::close(fd);
        if (locked != 0) {
            return;
        }
    }
}

StorageLock::~StorageLock() {
    if (held_) {
        ::unlink(path_.c_str());
        ::close(fd_);
    }
}

#endif

std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& path) {
    return ReadTextFile(path).lines;
}

bool WriteTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return WriteFileAtomically(path, JoinLines(lines));
}

} // namespace gradijent
