#pragma once
#include <string>
#include <vector>

#include "Composition/QEZComponent.h"

namespace QEZ {
class GameObject;
class Voice;
struct Sound;
template <class T>
class Resource;
}  // namespace QEZ

// The component through which a game object plays sounds: a list of sounds, the current one,
// one voice kept and reused for every play, its own volume and a sound type.
class SoundEmitter : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    SoundEmitter() = default;
    // A copy keeps the sounds, the current sound, Volume and type, and nothing else: no voice,
    // a fresh component part, not muted.
    SoundEmitter(const SoundEmitter& other);

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    void PlayOnce();
    void PlayLoop();
    // The first sound of the list with exactly this resource name becomes current.
    void SelectSound(const std::string& resourceName);
    void SelectFirstSound();
    // Channel volume = Volume x volume of the type x the Sound volume, clamped to [0, 1].
    void ApplyVolume();

    QEZ::Voice* voice = nullptr;
    std::vector<QEZ::Resource<QEZ::Sound>*> sounds;
    QEZ::Resource<QEZ::Sound>* currentSound = nullptr;
    float Volume = 1.0f;
    float savedVolume = 0.0f;  // Volume before the global mute took it
    bool mutedState = false;   // this emitter has taken the global mute
    int type = 1;              // QEZ::SoundType

private:
    void Play(bool loop);
};

// A new object in the current scene that plays one effect and removes itself after 5 s. The
// caller appends the sound to its emitter, selects it and plays it once.
QEZ::GameObject* CreateFXSoundObject();
