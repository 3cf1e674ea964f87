#pragma once
#include <string>

#include "Core/IBase.h"

namespace QEZ {

class AudioManager;
struct BackendSound;

// A loaded ".wav" or ".mp3" file. The sample belongs to the audio manager that made it and is
// released with this object, or by the manager first if the manager goes away earlier.
struct Sound : public IBase {
    QEZ_TYPE_DECL()
public:
    Sound() = default;
    // A copy names the same file but holds no sample: two owners would release it twice.
    Sound(const Sound& other);
    Sound& operator=(const Sound&) = delete;
    ~Sound() override;

    BackendSound* sound = nullptr;
    std::string path;  // full path as given to the loader
    AudioManager* owner = nullptr;
};

}  // namespace QEZ
