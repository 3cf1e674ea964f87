/*
 * Replaces the audio manager with a fresh one running on a fake backend, and releases it at the
 * end of the scope.
 */
#include "Support/FakeAudio.h"

#include <memory>

#include "Core/QEZFactory.h"

namespace testing_support {

FakeAudio::FakeAudio() {
    QEZ::AudioManager::ReleaseInstance();
    QEZ::Factory::Instance()->Register<QEZ::Sound>();
    audio = QEZ::AudioManager::Instance();
    auto fake = std::make_unique<QEZ::FakeAudioBackend>();
    // Taken before the move below, which leaves fake empty.
    backend = fake.get();
    audio->SetBackend(std::move(fake));
    audio->Initialize();
}

FakeAudio::~FakeAudio() { QEZ::AudioManager::ReleaseInstance(); }

}  // namespace testing_support
