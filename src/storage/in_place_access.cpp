/*
 * Judges from metadata alone, without opening the file, whether it can be replaced or removed
 * where it stands, and carries out the removal. The checks go from the file to its directory, and
 * the first that fails decides the answer. The Windows branch looks only at the file's attributes,
 * so it never answers OthersFile. RemoveStoredFile does not consult these rules itself, so its
 * caller asks first.
 */
#include "storage/in_place_access.hpp"

#include "storage/text_file.hpp"

#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gradijent {

#if defined(_WIN32)

InPlaceAccess CheckInPlaceAccess(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? InPlaceAccess::Missing
                   : InPlaceAccess::Refused;
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return InPlaceAccess::NotRegular;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return InPlaceAccess::ReadOnly;
    }
    return InPlaceAccess::Allowed;
}

#else

InPlaceAccess CheckInPlaceAccess(const std::filesystem::path& path) {
    struct stat target {};
    struct stat link {};
    // lstat looks at the link itself, so a dangling link is not Missing here; it fails at stat
    // below and becomes NotRegular.
    if (::lstat(path.c_str(), &link) != 0) {
        return errno == ENOENT ? InPlaceAccess::Missing : InPlaceAccess::Refused;
    }
    if (::stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) {
        return InPlaceAccess::NotRegular;
    }
    // What a change checks before it replaces the file (WriteFileAtomically).
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return InPlaceAccess::ReadOnly;
    }
    const std::filesystem::path directory = DirectoryOf(path);
    struct stat folder {};
    if (::stat(directory.c_str(), &folder) != 0 ||
        ::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return InPlaceAccess::Refused;
    }
    // In a sticky directory (/tmp) only the owner of a file or of the directory may
    // rename or remove it; a rename onto it is refused just the same.
    const uid_t user = ::geteuid();
    // The link's own owner counts, not its target's, because a rename replaces the name. With a
    // file of user 1000 in root's sticky directory, user 1001 gets OthersFile, while 1000 and root
    // pass.
    if ((folder.st_mode & S_ISVTX) != 0 && user != 0 && link.st_uid != user &&
        folder.st_uid != user) {
        return InPlaceAccess::OthersFile;
    }
    return InPlaceAccess::Allowed;
}

#endif

bool RemoveStoredFile(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a directory gets past the directory test
    // and only the link is removed.
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || std::filesystem::is_directory(status)) {
        return false;
    }
    return std::filesystem::remove(path, error) && !error;
}

} // namespace gradijent
