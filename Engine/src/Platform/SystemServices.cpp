#include <csignal>
#include <fstream>
#include <string>

#include "Platform/Platform.h"

namespace platform {

namespace {
SystemError gLastError;
}

SystemError LastSystemError() { return gLastError; }

void SetLastSystemError(int code, const std::string& text) { gLastError = {code, text}; }

bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    return false;
}

void BreakIntoDebugger() {
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

}  // namespace platform
