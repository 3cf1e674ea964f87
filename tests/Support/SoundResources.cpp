/*
 * Opens a file from the sound folder, wraps it and gives the wrapper to the resource manager; if
 * no sound can be made it returns null and registers nothing.
 */
#include "Support/SoundResources.h"

#include "Audio/AudioManager.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"

namespace testing_support {

QEZ::Resource<QEZ::Sound>* AddSoundResource(const std::string& fileName) {
    const FilePath path("./data/Sounds/" + fileName);
    QEZ::Sound* sound = QEZ::AudioManager::Instance()->CreateSound(path);
    if (!sound) return nullptr;
    auto* wrapper = new QEZ::Resource<QEZ::Sound>();
    wrapper->SetName(path.FileName());
    wrapper->path = path;
    wrapper->SetRaw(sound);
    // Added last, so the manager receives a complete wrapper.
    QEZ::ResourceManager::Instance()->AddResource(wrapper);
    return wrapper;
}

}  // namespace testing_support
