/*
 * Turns a failed check into a formatted box and acts on the answer. The two check functions share
 * one path that shortens the file name, formats the message and asks the current reporter; Abort
 * ends the process, while Retry and Ignore lead back to the caller, which must then cope with the
 * failed condition. Fatal system errors take a separate path that never returns.
 */
#include "Core/DebugError.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Platform.h"

namespace QEZ {

namespace {
IErrorReporter* gReporter = nullptr;

// Each box kind keeps its own buffers, as the two may be shown from different sites.
struct BoxBuffers {
    char path[kErrorTextSize];
    char message[kErrorTextSize];
    char text[kErrorTextSize];
};

void ShowBox(BoxBuffers& buffers, const char* title, const char* file, int line, const char* format,
             va_list args) {
    MakeRelativePath(file ? file : "", buffers.path);
    std::vsnprintf(buffers.message, sizeof buffers.message, format ? format : "", args);
    // Each text is cut to fit its buffer, terminator included, so a very long message loses its
    // end.
    std::snprintf(buffers.text, sizeof buffers.text, "FILE:\t%s\nLINE:\t%i\nMESSAGE:\n\n\"%s\"", buffers.path,
                  line, buffers.message);
    IErrorReporter& reporter = GetErrorReporter();
    const ReportAnswer answer = reporter.Report(title, buffers.text);
    if (answer == ReportAnswer::Abort) reporter.Exit(1);
    if (answer == ReportAnswer::Retry) reporter.BreakIfDebugged();
}
}  // namespace

void IErrorReporter::Exit(int code) { std::exit(code); }

void IErrorReporter::ExitImmediately(int code) { std::_Exit(code); }

void IErrorReporter::BreakIfDebugged() { platform::BreakIntoDebugger(); }

// The reporter is not owned. A null result means that the default one was in use, so passing the
// result back restores the earlier state in either case.
IErrorReporter* SetErrorReporter(IErrorReporter* reporter) {
    IErrorReporter* previous = gReporter;
    gReporter = reporter;
    return previous;
}

IErrorReporter& GetErrorReporter() { return gReporter ? *gReporter : DefaultErrorReporter(); }

int NonZeroExitCode(long code) {
    // Only the low eight bits are kept: 5 stays 5, 258 becomes 2, and 256 would become 0 and is
    // changed to 1.
    const int status = static_cast<int>(code & 0xff);
    return (status == 0 && code != 0) ? 1 : status;
}

}  // namespace QEZ

void MakeRelativePath(const char* path, char* out) {
    static char cwd[QEZ::kErrorTextSize];
    if (!getcwd(cwd, sizeof cwd)) cwd[0] = '\0';
    for (char* c = cwd; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    const size_t n = std::min(std::strlen(cwd), std::strlen(path));
    size_t common = 0;
    while (common < n && cwd[common] == path[common]) ++common;
    std::snprintf(out, QEZ::kErrorTextSize, "%s", path + common);
}

void DebugAssert(bool condition, const char* file, int line, const char* format, ...) {
    if (condition) return;
    static QEZ::BoxBuffers buffers;
    va_list args;
    va_start(args, format);
    QEZ::ShowBox(buffers, "ASSERT FAILED!", file, line, format, args);
    va_end(args);
}

void DebugErrorIf(bool condition, const char* file, int line, const char* format, ...) {
    if (!condition) return;
    static QEZ::BoxBuffers buffers;
    va_list args;
    va_start(args, format);
    QEZ::ShowBox(buffers, "ERROR!", file, line, format, args);
    va_end(args);
}

void ExitWithLastError(const char* what) {
    // Read before anything else, since later library calls may replace the last error.
    const platform::SystemError error = platform::LastSystemError();
    const char* whatText = what ? what : "";
    // The fixed words take 21 characters, the number at most 11 and the terminator 1, so 40 extra
    // characters are enough.
    std::vector<char> text(error.text.size() + std::strlen(whatText) + 40, '\0');
    std::snprintf(text.data(), text.size(), "%s failed with error %d: %s", whatText, error.code, error.text.c_str());
    QEZ::IErrorReporter& reporter = QEZ::GetErrorReporter();
    reporter.ReportFatal("Error", text.data());
    reporter.ExitImmediately(QEZ::NonZeroExitCode(error.code));
    std::_Exit(QEZ::NonZeroExitCode(error.code));  // a reporter that returns must not resume the caller
}
