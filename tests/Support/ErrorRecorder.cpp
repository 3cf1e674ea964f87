/*
 * Installs itself as the error reporter while it lives, keeps reported boxes for tests to query,
 * and turns exit requests into ExitCalled exceptions so that control returns to the test.
 */
#include "Support/ErrorRecorder.h"

namespace testing_support {

std::string ErrorRecorder::Box::Message() const {
    const auto open = text.find("\n\n\"");
    if (open == std::string::npos || text.size() < open + 4) return text;
    // For A, two newlines and "hi" in quotes, size is 7 and open is 1, so two characters from
    // index 4 give hi; the last character is taken to be the closing quote.
    return text.substr(open + 3, text.size() - open - 4);
}

ErrorRecorder::ErrorRecorder() : previous_(QEZ::SetErrorReporter(this)) {}

ErrorRecorder::~ErrorRecorder() { QEZ::SetErrorReporter(previous_); }

QEZ::ReportAnswer ErrorRecorder::Report(const char* title, const char* text) {
    boxes.push_back({title ? title : "", text ? text : ""});
    return answer;
}

void ErrorRecorder::ReportFatal(const char* title, const char* text) {
    boxes.push_back({title ? title : "", text ? text : ""});
}

void ErrorRecorder::Exit(int code) { throw ExitCalled{code, false}; }

void ErrorRecorder::ExitImmediately(int code) { throw ExitCalled{code, true}; }

bool ErrorRecorder::Saw(const std::string& messagePart) const {
    for (const Box& box : boxes)
        if (box.text.find(messagePart) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
