#include "Support/FakeAudio.h"

#include <memory>

namespace testing_support {

FakeAudio::FakeAudio() {
    QEZ::AudioManager::ReleaseInstance();
    audio = QEZ::AudioManager::Instance();
    auto fake = std::make_unique<QEZ::FakeAudioBackend>();
    backend = fake.get();
    audio->SetBackend(std::move(fake));
    audio->Initialize();
}

FakeAudio::~FakeAudio() { QEZ::AudioManager::ReleaseInstance(); }

}  // namespace testing_support
