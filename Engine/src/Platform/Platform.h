#pragma once
#include <string>

// The engine's view of the operating system. Everything the engine needs from the OS that is not
// plain C++ goes through here; the SDL backend implements it and tests swap in a fake.
namespace platform {

struct SystemError {
    int code = 0;
    std::string text;
};

// The last failed system call's code and text (set by the backend when an OS call fails).
SystemError LastSystemError();
void SetLastSystemError(int code, const std::string& text);

// Requests a break into an attached debugger; does nothing without one.
void BreakIntoDebugger();
bool DebuggerAttached();

}  // namespace platform
