/*
 * Swaps a fake host in for the platform backend, releasing input and windows before each swap so
 * that neither outlives its host.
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

}  // namespace testing_support
