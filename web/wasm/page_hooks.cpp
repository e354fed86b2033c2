/*
 * Links the running work to callbacks the page may set on Module: one polled for a cancel, one
 * told of progress. Without a callback, nothing is cancelled or reported. Counts cross as double,
 * JavaScript's own number type.
 */
#include "page_hooks.hpp"

#include <emscripten/emscripten.h>

namespace {

EM_JS(int, PageWantsCancel, (double iteration),
      { return Module.pollCancel ? Module.pollCancel(iteration) : 0; });

EM_JS(void, PageExerciseProgress, (int kept, double examined), {
    if (Module.exerciseProgress)
        Module.exerciseProgress(kept, examined);
});

} // namespace

namespace gradijent::web {

bool StopByPage(long iteration) {
    return PageWantsCancel(static_cast<double>(iteration)) != 0;
}

SolveOptions CancelledByPage() {
    SolveOptions options;
    options.cancelRequested = StopByPage;
    return options;
}

void ReportExerciseProgress(int kept, long examined) {
    PageExerciseProgress(kept, static_cast<double>(examined));
}

} // namespace gradijent::web
