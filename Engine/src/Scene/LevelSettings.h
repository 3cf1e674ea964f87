#pragma once
#include "Composition/QEZComponent.h"

namespace QEZ {
class GameObject;
class Level;
template <class T>
class Resource;
}  // namespace QEZ

// What a level is: its number, whether it is a menu, a timed level that moves on by itself, and
// whether its background scrolls. Starts the level's music, runs the level timers and serves
// the global hot keys. Not a logic component, yet it joins the logic update itself.
struct LevelSettings : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    // Values of Menu_Type.
    enum MenuType { NoMenu = 0, MainMenu = 1, ControlsMenu = 2, GameOverMenu = 3, TransitionLevel = 4 };

    LevelSettings() = default;
    LevelSettings(const LevelSettings& other) = default;

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    // The inspector's name of a menu type ("Out of Bounds" outside the table).
    static const char* MenuTypeName(int menuType);

    bool ActiveBackground = false;
    bool EphemeralLevel = false;
    bool Skippable = false;
    bool IsMenu = false;
    int Menu_Type = NoMenu;
    float LevelTime = 0.0f;       // seconds an ephemeral level lasts
    float ephemeralTimer = 0.0f;  // seconds in the level, counted in play only
    float splashTimer = 0.0f;     // seconds in the level, a fixed 1/60 per update
    bool pulseStarted = false;
    QEZ::Resource<QEZ::Level>* NextLevel = nullptr;
    int LevelNumber = 2;
};
