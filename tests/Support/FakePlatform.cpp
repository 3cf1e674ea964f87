/*
 * Swaps the fake host in for the scope of a test and feeds pad states through it. Both singletons
 * are released before each swap, so neither instance carries over from one host to the other.
 */
#include "Support/FakePlatform.h"

#include "Core/Input.h"
#include "Core/WindowManager.h"

namespace testing_support {

FakePlatform::FakePlatform() {
    QEZ::Input::ReleaseInstance();
    QEZ::WindowManager::ReleaseInstance();
    previous_ = platform::SetBackend(&host);
}

FakePlatform::~FakePlatform() {
    QEZ::Input::ReleaseInstance();
    QEZ::WindowManager::ReleaseInstance();
    platform::SetBackend(previous_);
}

void FakePlatform::Pad(unsigned buttons, float stickX, float stickY) {
    host.padConnected = true;
    host.pad.buttons = static_cast<uint16_t>(buttons);
    // A stick value of 1.0 gives 32767 and -1.0 gives -32767; larger magnitudes do not fit.
    host.pad.thumbLX = static_cast<int16_t>(stickX * 32767.0f);
    host.pad.thumbLY = static_cast<int16_t>(stickY * 32767.0f);
    ++host.pad.packet;
    QEZ::Input::Instance()->PollGamepad();
}

void FakePlatform::Unplug() {
    host.padConnected = false;
    QEZ::Input::Instance()->PollGamepad();
}

}  // namespace testing_support
