#include "Audio/Voice.h"

#include "Audio/AudioBackend.h"

namespace QEZ {

QEZ_TYPE_DEF(Voice, IBase, "class QEZ::Voice");

void Voice::SetPaused(bool value) {
    if (!HasChannel()) return;
    paused = value;
    if (backend) backend->SetPaused(channel, value);
}

}  // namespace QEZ
