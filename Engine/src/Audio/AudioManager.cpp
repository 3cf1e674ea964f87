#include "Audio/AudioManager.h"

namespace QEZ {

QEZ_TYPE_DEF(AudioManager, ISystem, "class QEZ::AudioManager");
QEZ_SYSTEM_DEF(AudioManager)

}  // namespace QEZ
