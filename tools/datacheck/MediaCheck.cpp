/*
 * Passes one image, sound or font at a time to the game's own readers and turns failure into a
 * reason text, empty on success; sounds share one mixer, started by the first sound checked.
 */
#include "MediaCheck.h"

#include <cstdlib>

#include "Audio/SdlAudioBackend.h"
#include "Graphics/QEZTexture.h"
#include "QEZFont/QEZFont.h"

namespace datacheck {

std::string CheckImage(const std::string& path) { return QEZ::DecodeImageFlipped(path).error; }

std::string CheckSound(const std::string& path) {
    // One mixer for the whole run; a checker plays nothing, so no device is ever wanted.
    static QEZ::SdlAudioBackend* backend = [] {
        // Has to precede Create and Init, because SDL reads this variable when audio starts; the 1
        // overrides a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto* made = new QEZ::SdlAudioBackend();
        if (!made->Create() || !made->Init(1)) {
            delete made;
            // The static keeps this null too, so a failed start is never retried and every later
            // sound gets the same message.
            return static_cast<QEZ::SdlAudioBackend*>(nullptr);
        }
        return made;
    }();
    if (!backend) return "sound not checked: the mixer does not start";
    QEZ::BackendSound* sound = backend->CreateSound(path);
    if (!sound) return "sound cannot be read by the mixer";
    backend->ReleaseSound(sound);
    return "";
}

std::string CheckFont(const std::string& path) {
    FontInfo info;
    const bool read = LoadFont(path.c_str(), kLoaderFirstChar, kLoaderEndChar, kLoaderAtlasSize, kLoaderAtlasSize,
                               kLoaderPixelHeight, &info, false, nullptr);
    return read && info.IsLoaded() ? "" : "font cannot be read";
}

}  // namespace datacheck
