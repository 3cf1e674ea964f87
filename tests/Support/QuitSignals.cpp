/*
 * Saves the current handlers before the platform's are installed.
 */
#include "Support/QuitSignals.h"

#include "Platform/Platform.h"

namespace testing_support {

QuitSignals::QuitSignals() {
    sigaction(SIGINT, nullptr, &interrupt_);
    sigaction(SIGTERM, nullptr, &terminate_);
    platform::CatchQuitSignals();
}

QuitSignals::~QuitSignals() {
    // Restored first, so no new signal reaches the platform's handler after the pending one is
    // taken.
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGTERM, &terminate_, nullptr);
    platform::TakeQuitSignal();
}

}  // namespace testing_support
