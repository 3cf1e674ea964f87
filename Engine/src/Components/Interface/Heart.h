#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "Resources/DataNames.h"

// One life of the display ("Live1" to "Live5"). The controller starts its fill or empty
// animation and sets the full flag; when the animation ends the heart rests on its still picture.
class Heart : public QEZ::LogicComp, public QEZ::Listener {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kFullTexture = DataNames::kAHeartWin12Texture;
    static constexpr const char* kEmptyTexture = DataNames::kAHeartWin00Texture;

    Heart() = default;
    Heart(const Heart& other) = default;
    Heart& operator=(const Heart&) = delete;

    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void HandleEvent(const QEZ::Event& event) override { QEZ::Listener::HandleEvent(event); }

    void OnAnimEnded(const QEZ::OnAnimEnded& event);

    bool animEnded = false;
    bool full = false;

private:
    // Paused on its first frame, showing the texture.
    void Rest(const char* textureName);
};
