/*
 * Runs checks without root rights: directly when the process has none, otherwise in a forked child
 * that sends its failure text back through a pipe.
 */
#include "storage/as_non_root.hpp"

#if !defined(_WIN32)

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gradijent::testing {

namespace fs = std::filesystem;

uid_t NonRootUser() {
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}

std::string AsNonRoot(const fs::path& dir, const std::function<std::string()>& checks,
                      bool& skipped) {
    skipped = false;
    if (::geteuid() != 0) {
        return checks();
    }
    fs::permissions(dir, fs::perms::all, fs::perm_options::add);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return "no pipe";
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        // The user is changed last: once it is no longer root, the process may not change its
        // groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(77);
        }
        const std::string failure = checks();
        (void)!::write(pipeFds[1], failure.data(), failure.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string failure;
    char buffer[256];
    // Drains the pipe before waiting, since a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        failure.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    skipped = WIFEXITED(status) && WEXITSTATUS(status) == 77;
    return failure;
}

} // namespace gradijent::testing

#endif
