#pragma once
#include <string>

#include "Audio/Sound.h"
#include "Resources/Resource.h"

namespace testing_support {

// Makes a sound through the current audio manager (the fake backend opens any name) and
// registers it with the resource manager under its file name, as the sound loader would. The
// resource manager owns and deletes it.
QEZ::Resource<QEZ::Sound>* AddSoundResource(const std::string& fileName);

}  // namespace testing_support
