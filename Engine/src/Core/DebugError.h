#pragma once
#include <string>

// Every detected problem is shown in a blocking box through one replaceable reporter.
namespace QEZ {

enum class ReportAnswer { Abort, Retry, Ignore };

class IErrorReporter {
public:
    virtual ~IErrorReporter() = default;
    // Abort / Retry / Ignore box.
    virtual ReportAnswer Report(const char* title, const char* text) = 0;
    // OK-only box shown before the process ends.
    virtual void ReportFatal(const char* title, const char* text) = 0;
    // How the process ends: after Abort through the normal exit path, after a fatal error at once.
    // Tests override both.
    [[noreturn]] virtual void Exit(int code);
    [[noreturn]] virtual void ExitImmediately(int code);
    // Retry: break into a debugger when one is attached.
    virtual void BreakIfDebugged();
};

// Installs a reporter (null restores the default one) and returns the previous one.
IErrorReporter* SetErrorReporter(IErrorReporter* reporter);
IErrorReporter& GetErrorReporter();

// The default reporter: the platform's message box, or standard error when there is no display.
IErrorReporter& DefaultErrorReporter();

// Exit status for an error code that must not read as success (codes that are multiples of 256).
int NonZeroExitCode(long code);

constexpr int kErrorTextSize = 4096;

}  // namespace QEZ

void DebugAssert(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void DebugErrorIf(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
[[noreturn]] void ExitWithLastError(const char* what);
void MakeRelativePath(const char* path, char* out);

#define QEZ_ASSERT(cond, ...) DebugAssert((cond), __FILE__, __LINE__, __VA_ARGS__)
#define QEZ_ERROR_IF(cond, ...) DebugErrorIf((cond), __FILE__, __LINE__, __VA_ARGS__)
