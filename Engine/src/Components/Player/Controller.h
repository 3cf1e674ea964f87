#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "Logic/StateMachine.h"
#include "Resources/DataNames.h"

class RigidBody;

namespace QEZ {
class AnimComp;
class GameObject;
class TextComp;
class TransformComp;
struct Sound;
template <class T>
class Resource;
}  // namespace QEZ

// Game-wide values that outlive a level: the score handed to the next level, and the flag the
// restart button sets so that a restarted level does not carry the score it is leaving.
extern unsigned CarriedScore;
extern bool RestartFlag;

// Makes its object the player: reads the keyboard and the pad, moves the object in fixed steps,
// picks the animation state, takes hits, keeps the lives, the hearts and the score, applies the
// pickups it touches and ends the game at the last life. Firing is left to the weapons.
class Controller : public QEZ::LogicComp, public QEZ::Listener {
    QEZ_TYPE_DECL()
public:
    // Collectible kinds, as the pickups store them.
    enum PickUpType { kNull = 0, kLifeUp = 1, kUpgrade = 2, kManaFull = 3, kScore = 4 };
    static constexpr int kMaxLives = 5;
    static constexpr const char* kHitSound = DataNames::kToviGetHitSound;

    Controller() = default;
    // Every field but the state machine, which the copy builds in its own Initialize; the copy's
    // event map starts empty.
    Controller(const Controller& other);
    Controller& operator=(const Controller&) = delete;
    ~Controller() override = default;

    void StreamRead(QEZ::ISerializer* node) override;
    void StreamWrite(QEZ::ISerializer* node) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;
    void HandleEvent(const QEZ::Event& event) override { QEZ::Listener::HandleEvent(event); }

    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);
    void OnCollisionPersisted(const QEZ::OnCollisionPersisted& event);
    void OnAnimEnded(const QEZ::OnAnimEnded& event);

    // Applies a collectible of the given kind; unknown kinds do nothing.
    void PickUp(int type);
    void CreateStates();

    // The "Score" line shows the value with the level's score format.
    void ShowScore(unsigned value);
    // Hearts of lives 2 to 5; the first heart only hides at game over.
    void FillHeart(int life);
    void EmptyHeart(int life);

    bool shield = false;
    bool invulnerable = false;
    bool touchingGroup7 = false;
    bool touchingGroup9 = false;
    StateMachine stateMachine;
    bool animEnded = false;
    bool specialLatch = false;
    bool blinking = false;
    bool blinkPhase = false;  // false: tinted, true: clear
    float tintTimer = 0.0f;
    float clearTimer = 0.0f;
    float tintTime = 0.2f;
    float clearTime = 0.2f;
    unsigned blinkCount = 5;
    unsigned blinksDone = 0;
    int Lives = 3;
    RigidBody* body = nullptr;
    QEZ::TransformComp* transform = nullptr;
    QEZ::AnimComp* animation = nullptr;
    float Speed = 100.0f;  // jump strength: the force is Speed x 100
    bool canJump = false;
    float invulTimer = 0.0f;
    float squeezeTimer = 0.0f;
    float InvulTime = 0.7f;
    QEZ::Resource<QEZ::Sound>* hitSound = nullptr;
    bool scoreRolling = false;
    unsigned shownScore = 0;
    QEZ::TextComp* scoreText = nullptr;
    unsigned score = 0;
    int scorePerPickup = 100;

private:
    static QEZ::GameObject* FindInScene(const char* name);

    // The object behind scoreText: the line is written only while that object lives.
    QEZ::GameObject* scoreObject_ = nullptr;

    void ReadKeyboard();
    void ReadGamepad();
    // Follows a running special ability with its animation state, once per activation.
    void FollowSpecialAbility();
    void MoveStep(float dx, float dy, const char* moveState, bool firing);
    void Jump();
    void Squeeze();
    void UpdateBlink(float dt);
    void UpdateInvulnerability(float dt);
    void UpdateScoreRoll();
    void GameOver();
    // Requests a state unless a hurt or special-ability state is already pending.
    void GuardedRequest(const char* state);
    void SetTint(float r, float g, float b, float a);
    void PlayHitSound();
    void SpawnPickupEffect(QEZ::GameObject* pickup, int type);
    void SpawnFireExplosion(QEZ::GameObject* other);
    bool SpecialActive() const;
};
