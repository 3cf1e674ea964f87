#pragma once
#include <signal.h>

namespace testing_support {

// The game's SIGINT and SIGTERM handling for the scope of a test: the handlers before it come
// back at the end and a signal left undelivered is dropped, so the test binary still stops on
// Ctrl+C afterwards.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    struct sigaction interrupt_ {};
    struct sigaction terminate_ {};
};

}  // namespace testing_support
