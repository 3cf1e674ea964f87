/*
 * Queues a test's window messages and hands them out behind the real backend's on the next poll.
 * Pad 0 answers from the test's own fields; every other index reads as disconnected.
 */
#include "EndToEnd/TestHost.h"

#include "Platform/VirtualKeys.h"

namespace e2e {

TestHost::TestHost() : real_(platform::SdlBackend()) {}

void TestHost::Post(platform::WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    injected_.push_back({window, message, wParam, lParam});
}

void TestHost::KeyDown(platform::WindowHandle window, int vk) {
    // Alt and F10 go out as the system variant; F4 is sent as a plain key even while Alt is down.
    const bool system = vk == platform::kVkAlt || vk == platform::kVkF10;
    Post(window, system ? platform::kWmSysKeyDown : platform::kWmKeyDown, static_cast<uintptr_t>(vk), 1);
}

void TestHost::KeyUp(platform::WindowHandle window, int vk) {
    const bool system = vk == platform::kVkAlt || vk == platform::kVkF10;
    Post(window, system ? platform::kWmSysKeyUp : platform::kWmKeyUp, static_cast<uintptr_t>(vk),
         static_cast<int32_t>(0xC0000001u));
}

void TestHost::PollMessages(std::vector<platform::Message>& out) {
    // Runs before the queue is copied, so a message posted by the callback goes out in this same
    // poll.
    if (onPoll) onPoll();
    // The real events first: the window's own size and focus changes come before test input.
    real_.PollMessages(out);
    out.insert(out.end(), injected_.begin(), injected_.end());
    injected_.clear();
}

bool TestHost::GetPadState(int index, platform::PadState& out) {
    if (index != 0 || !padConnected) return false;
    out = pad;
    return true;
}

}  // namespace e2e
