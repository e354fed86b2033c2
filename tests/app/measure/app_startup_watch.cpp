// Starts the desktop application on the current X display and reports how long it took
// from the start of the process to its main window being mapped, then the peak memory
// of the process after it has run for a while.
//
//   app_startup_watch APP [SETTLE_SECONDS]
//
// Prints "startup_ms=<ms>" when the window appears, and "peak_kb=<VmHWM>" after the
// settle time, during which the caller may drive the application (xdotool).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool IsMainWindow(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool main = std::strncmp(name, "Nelinearno programiranje", 24) == 0;
    XFree(name);
    return main;
}

long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s APP [SETTLE_SECONDS]\n", argv[0]);
        return 2;
    }
    const int settle = argc > 2 ? std::atoi(argv[2]) : 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    bool shown = false;
    while (!shown) {
        // The window may also be mapped under a frame of a window manager; without one
        // it is a child of the root.
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && IsMainWindow(display, event.xmap.window))
            shown = true;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "the application ended before its window appeared\n");
            return 1;
        }
    }
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    std::printf("startup_ms=%.1f\n", ms.count());
    std::fflush(stdout);

    std::this_thread::sleep_for(std::chrono::seconds(settle));
    std::printf("peak_kb=%ld\n", PeakKilobytes(pid));
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
