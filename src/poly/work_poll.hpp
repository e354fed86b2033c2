#pragma once

#include <cstdint>
#include <functional>

namespace gradijent {

// A penalised objective can grow to many thousands of terms, and one step over it can
// take long. The loops over terms call PollWork once per term; every kWorkPollInterval
// calls the check installed for the running thread is asked, and it may throw to end
// the command (a cancel request). Without an installed check nothing is asked.
inline constexpr std::uint32_t kWorkPollInterval = 1024;

namespace detail {
inline thread_local std::uint32_t workPollCount = 0;
inline thread_local const std::function<void()>* workCheck = nullptr;
} // namespace detail

inline void PollWork() {
    if (++detail::workPollCount % kWorkPollInterval == 0 && detail::workCheck != nullptr) {
        (*detail::workCheck)();
    }
}

// PollWork called count times: the check is asked at the same calls.
inline void PollWork(std::uint32_t count) {
    std::uint32_t& done = detail::workPollCount;
    while (count > 0) {
        const std::uint32_t toCheck = kWorkPollInterval - done % kWorkPollInterval;
        if (count < toCheck) {
            done += count;
            return;
        }
        done += toCheck;
        count -= toCheck;
        if (detail::workCheck != nullptr) {
            (*detail::workCheck)();
        }
    }
}

// Installs a check for the running thread for the life of the scope; the check that
// stood before comes back afterwards. The count starts afresh, so that where the
// first check falls depends only on the work of this scope.
class WorkCheckScope {
  public:
    explicit WorkCheckScope(const std::function<void()>& check) : previous_(detail::workCheck) {
        detail::workCheck = check ? &check : nullptr;
        detail::workPollCount = 0;
    }
    ~WorkCheckScope() { detail::workCheck = previous_; }
    WorkCheckScope(const WorkCheckScope&) = delete;
    WorkCheckScope& operator=(const WorkCheckScope&) = delete;

  private:
    const std::function<void()>* previous_;
};

} // namespace gradijent
