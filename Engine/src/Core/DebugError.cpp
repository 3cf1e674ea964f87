/*
 * Formats failed checks as text and passes them to the current reporter, whose answer decides
 * whether the process exits, a debugger is entered or the caller carries on. DebugAssert and
 * DebugErrorIf differ in which condition value reports; both use ShowBox, which delivers at once
 * or, while a ReportBatch lives, queues a copy for FlushHeld to group by file. ExitWithLastError
 * bypasses the queue and does not return.
 */
#include "Core/DebugError.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Platform.h"

namespace QEZ {

namespace {
// Null stands for the default reporter. It is looked up for each report, so a newly installed
// reporter gets the next one, and nothing here deletes it.
IErrorReporter* gReporter = nullptr;

// Each box kind keeps its own buffers, as the two may be shown from different sites.
struct BoxBuffers {
    char path[kErrorTextSize];
    char message[kErrorTextSize];
};

// Owns copies of its texts, because the BoxBuffers they come from are overwritten by the next
// report of the same kind.
struct HeldBox {
    std::string title;
    std::string path;
    int line = 0;
    std::string message;
};

// Counts nested batches; only the step from 1 back to 0 sends the queue out.
int gBatchDepth = 0;
std::vector<HeldBox> gHeld;

// A box of one message is cut to kErrorTextSize; a list of a file's problems is shown whole.
void Deliver(const char* title, const char* path, int line, const std::string& message, bool list = false) {
    // The 64 extra bytes cover the 26 characters of fixed text, a line number of up to 11
    // characters and the terminator.
    std::vector<char> text(list ? message.size() + std::strlen(path) + 64 : kErrorTextSize, '\0');
    std::snprintf(text.data(), text.size(), "FILE:\t%s\nLINE:\t%i\nMESSAGE:\n\n\"%s\"", path, line, message.c_str());
    IErrorReporter& reporter = GetErrorReporter();
    const ReportAnswer answer = reporter.Report(title, text.data());
    // Ignore matches neither test and simply returns to the code that reported; Retry does the
    // same after the break.
    if (answer == ReportAnswer::Abort) reporter.Exit(1);
    if (answer == ReportAnswer::Retry) reporter.BreakIfDebugged();
}

// A null file or format is taken as empty text. The caller keeps ownership of args and ends it
// after this returns.
void ShowBox(BoxBuffers& buffers, const char* title, const char* file, int line, const char* format,
             va_list args) {
    MakeRelativePath(file ? file : "", buffers.path);
    std::vsnprintf(buffers.message, sizeof buffers.message, format ? format : "", args);
    if (gBatchDepth > 0) {
        gHeld.push_back({title, buffers.path, line, buffers.message});
        return;
    }
    Deliver(title, buffers.path, line, buffers.message);
}

// One box per file, in the order the files first came up; the rest of each message follows its
// file once.
void FlushHeld() {
    // Emptying the queue before any box is shown means a batch that opens and closes during a
    // delivery works on its own entries and cannot disturb this loop.
    std::vector<HeldBox> held;
    held.swap(gHeld);
    std::vector<bool> sent(held.size(), false);
    for (size_t i = 0; i < held.size(); ++i) {
        if (sent[i]) continue;
        const std::string file = MessageFile(held[i].message);
        // Held messages for files x, y, x give two boxes: x with 2 problems, then y. A message
        // naming no file has an empty key, which skips the search and leaves it alone in its
        // group.
        std::vector<size_t> group{i};
        for (size_t j = i + 1; j < held.size() && !file.empty(); ++j)
            if (!sent[j] && MessageFile(held[j].message) == file) group.push_back(j);
        std::string message = held[i].message;
        if (group.size() > 1) {
            message = file + ": " + std::to_string(group.size()) + " problems:";
            for (size_t k : group) {
                std::string rest = held[k].message.substr(file.size());
                rest.erase(0, rest.find_first_not_of(": "));
                message += "\n- " + rest;
            }
        }
        for (size_t k : group) sent[k] = true;
        // A grouped box takes its title, source path and line from the first message of the group.
        Deliver(held[i].title.c_str(), held[i].path.c_str(), held[i].line, message, group.size() > 1);
    }
}
}  // namespace

void IErrorReporter::Exit(int code) { std::exit(code); }

void IErrorReporter::ExitImmediately(int code) { std::_Exit(code); }

void IErrorReporter::BreakIfDebugged() { platform::BreakIntoDebugger(); }

IErrorReporter* SetErrorReporter(IErrorReporter* reporter) {
    IErrorReporter* previous = gReporter;
    gReporter = reporter;
    return previous;
}

IErrorReporter& GetErrorReporter() { return gReporter ? *gReporter : DefaultErrorReporter(); }

ReportBatch::ReportBatch() { ++gBatchDepth; }

ReportBatch::~ReportBatch() {
    if (--gBatchDepth == 0) FlushHeld();
}

// Cuts at the first colon and then at " line ", so either form of prefix gives the bare path.
std::string MessageFile(const std::string& message) {
    std::string file = message.substr(0, message.find(':'));
    const size_t line = file.find(" line ");
    if (line != std::string::npos) file.erase(line);
    // Paths have a folder and an extension; sentences do not start with one.
    const bool path = file.find('/') != std::string::npos && file.find('.') != std::string::npos;
    // The size test rejects a message that is nothing but a path, so a non-empty result always
    // leaves some text after it for FlushHeld to list.
    return path && file.size() < message.size() ? file : std::string();
}

// Keeps the low 8 bits, which are what a POSIX parent sees: 256 would become 0 and is turned into
// 1, while 5 stays 5 and 0 stays 0.
int NonZeroExitCode(long code) {
    const int status = static_cast<int>(code & 0xff);
    return (status == 0 && code != 0) ? 1 : status;
}

}  // namespace QEZ

// The out buffer must hold kErrorTextSize bytes. If the working directory can't be read it counts
// as empty, and the path is copied from its start.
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
    // Static storage keeps these two 4096-byte arrays off the stack of whichever caller failed.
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
    // Read before anything else, since later calls could replace the system's last error.
    const platform::SystemError error = platform::LastSystemError();
    const char* whatText = what ? what : "";
    // The 40 extra bytes hold the 21 characters of fixed text, an error number of up to 11 and the
    // terminator.
    std::vector<char> text(error.text.size() + std::strlen(whatText) + 40, '\0');
    std::snprintf(text.data(), text.size(), "%s failed with error %d: %s", whatText, error.code, error.text.c_str());
    QEZ::IErrorReporter& reporter = QEZ::GetErrorReporter();
    reporter.ReportFatal("Error", text.data());
    reporter.ExitImmediately(QEZ::NonZeroExitCode(error.code));
    std::_Exit(QEZ::NonZeroExitCode(error.code));  // a reporter that returns must not resume the caller
}
