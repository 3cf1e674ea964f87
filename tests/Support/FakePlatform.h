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

    platform::FakeBackend host;

private:
    platform::Backend* previous_;
};

}  // namespace testing_support
