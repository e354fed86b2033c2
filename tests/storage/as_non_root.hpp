#pragma once

#if !defined(_WIN32)

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace gradijent::testing {

// The user that root gives way to.
inline constexpr uid_t kNobody = 65534;

// The user the checks of AsNonRoot run as.
uid_t NonRootUser();

// Runs the checks as a user who is not root: as the test's own user, or, under root, in a
// child process that gives up root (the directory is opened to everyone first; its
// sticky bit stays). The checks return "" or what went wrong; skipped says that root
// could not give up its rights.
std::string AsNonRoot(const std::filesystem::path& dir, const std::function<std::string()>& checks,
                      bool& skipped);

} // namespace gradijent::testing

#endif
