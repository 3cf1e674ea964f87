#pragma once
#include "Support/FakeBackend.h"

namespace testing_support {

// A fake host installed for the scope of a test. The window manager and the input system are
// released on both ends, so each test starts without windows and ends without leaving any.
class FakePlatform {
public:
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // Connects the pad with the given buttons (XInput bits) and left stick, read at once as a
    // poll of the input system reads it.
    void Pad(unsigned buttons, float stickX = 0.0f, float stickY = 0.0f);
    void Unplug();

    platform::FakeBackend host;

private:
    platform::Backend* previous_;
};

}  // namespace testing_support
