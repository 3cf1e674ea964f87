#include <signal.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <csignal>
#include <fstream>
#include <string>

#include "Platform/Platform.h"

namespace platform {

namespace {
SystemError gLastError;
volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void OnQuitSignal(int) { gQuitSignal = 1; }
}  // namespace

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be restarted resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    // Setting the threshold at all keeps it from moving. Below 1 MiB the extra mappings cost
    // load time (about 10 % on level 1's images) and keep little more memory.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

bool TakeQuitSignal() {
    if (!gQuitSignal) return false;
    gQuitSignal = 0;
    return true;
}

bool QuitSignalPending() { return gQuitSignal != 0; }

SystemError LastSystemError() { return gLastError; }

void SetLastSystemError(int code, const std::string& text) { gLastError = {code, text}; }

bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // TracerPid is 0 when no process traces this one. The label is ten characters long, hence
    // substr(10).
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    return false;
}

void BreakIntoDebugger() {
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

}  // namespace platform
