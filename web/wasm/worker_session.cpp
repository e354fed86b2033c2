/*
 * Builds the session at the first call and returns that same object by reference afterwards.
 */
#include "worker_session.hpp"

namespace gradijent::web {

WorkerSession& Session() {
    static WorkerSession session;
    return session;
}

} // namespace gradijent::web
