#pragma once
#include <string>
#include <vector>

#include "Core/DebugError.h"

namespace testing_support {

// Records every error box instead of showing it; answers Ignore unless told otherwise.
// Installed for its lifetime, restoring the previous reporter afterwards.
class ErrorRecorder : public QEZ::IErrorReporter {
public:
    struct Box {
        std::string title;
        std::string text;
        // The quoted message part of the text.
        std::string Message() const;
    };

    ErrorRecorder();
    ~ErrorRecorder() override;

    QEZ::ReportAnswer Report(const char* title, const char* text) override;
    void ReportFatal(const char* title, const char* text) override;
    [[noreturn]] void Exit(int code) override;
    [[noreturn]] void ExitImmediately(int code) override;
    void BreakIfDebugged() override { ++breaks; }

    std::vector<Box> boxes;
    QEZ::ReportAnswer answer = QEZ::ReportAnswer::Ignore;
    int breaks = 0;

    size_t Count() const { return boxes.size(); }
    bool Saw(const std::string& messagePart) const;

private:
    QEZ::IErrorReporter* previous_;
};

// Thrown by the recorder's Exit so a test can observe an exit without ending the process.
struct ExitCalled {
    int code;
    bool immediate;
};

}  // namespace testing_support
