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
// What the default reporter's box shows of a report's text: the message alone, its first lines.
std::string BoxText(const char* text);

// Exit status for an error code that must not read as success (codes that are multiples of 256).
int NonZeroExitCode(long code);

constexpr int kErrorTextSize = 4096;

// While one lives, boxes are held back; when the outermost ends, the messages that start with
// the same file go out in one box listing them, so that one bad file raises one box. Messages
// that name no file keep a box each.
class ReportBatch {
public:
    ReportBatch();
    ~ReportBatch();
    ReportBatch(const ReportBatch&) = delete;
    ReportBatch& operator=(const ReportBatch&) = delete;
};

// The file a message starts with ("./data/x.info line 3: ..." gives "./data/x.info"), or empty.
std::string MessageFile(const std::string& message);

}  // namespace QEZ

void DebugAssert(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void DebugErrorIf(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
[[noreturn]] void ExitWithLastError(const char* what);
void MakeRelativePath(const char* path, char* out);

#define QEZ_ASSERT(cond, ...) DebugAssert((cond), __FILE__, __LINE__, __VA_ARGS__)
#define QEZ_ERROR_IF(cond, ...) DebugErrorIf((cond), __FILE__, __LINE__, __VA_ARGS__)
