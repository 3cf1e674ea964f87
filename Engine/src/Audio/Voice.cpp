/*
 * Passes pause, stop and volume on to the backend channel; Stop leaves the channel number set, and
 * volume is remembered even without a channel.
 */
#include "Audio/Voice.h"

#include "Audio/AudioBackend.h"

namespace QEZ {

QEZ_TYPE_DEF(Voice, IBase, "class QEZ::Voice");

void Voice::SetPaused(bool value) {
    if (!HasChannel()) return;
    paused = value;
    if (backend) backend->SetPaused(channel, value);
}

void Voice::Stop() {
    if (HasChannel() && backend) backend->Stop(channel);
}

void Voice::SetVolume(float value) {
    volume = value;
    if (HasChannel() && backend) backend->SetVolume(channel, value);
}

}  // namespace QEZ
