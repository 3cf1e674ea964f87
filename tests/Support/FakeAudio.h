#pragma once
#include "Audio/AudioManager.h"
#include "Support/FakeAudioBackend.h"

namespace testing_support {

// A fresh audio manager started on the fake backend for the scope of a test.
class FakeAudio {
public:
    FakeAudio();
    ~FakeAudio();
    FakeAudio(const FakeAudio&) = delete;
    FakeAudio& operator=(const FakeAudio&) = delete;

    QEZ::AudioManager* audio;
    QEZ::FakeAudioBackend* backend;  // owned by the manager
};

}  // namespace testing_support
