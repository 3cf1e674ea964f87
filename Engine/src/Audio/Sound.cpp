/*
 * Copies a sound without its sample and tells the owning manager on deletion.
 */
#include "Audio/Sound.h"

#include "Audio/AudioManager.h"

namespace QEZ {

QEZ_TYPE_DEF(Sound, IBase, "struct QEZ::Sound");

Sound::Sound(const Sound& other) : IBase(other), path(other.path) {}

Sound::~Sound() {
    if (owner) owner->ReleaseSound(this);
}

}  // namespace QEZ
