#pragma once
#include <cstdint>
#include <vector>

#include "Core/ISystem.h"
#include "Physics/BroadPhase.h"
#include "Physics/Collision.h"
#include "Physics/CollisionTable.h"
#include "Physics/NearLists.h"
#include "QZMath.h"

class ColliderComp;
struct ColliderShape;
class RigidBody;

namespace QEZ {

class GameObject;

// Finds and resolves collisions between collider pairs: every dynamic collider against every
// later dynamic one and every static one, shape by shape, once per frame.
class PhySys : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(PhySys)
public:
    // Builds the group table.
    bool Initialize() override;
    // The collision pass.
    void Update() override;

    void BuildGroupTable();
    // Policy of two collision groups; groups outside 0..13 are ignored.
    int GetPolicy(int groupA, int groupB) const { return groupTable.Policy(groupA, groupB); }

    // Nothing when already listed; otherwise into the dynamic or the static list as its body is.
    void AddCollider(ColliderComp* collider);
    void RemoveCollider(ColliderComp* collider);
    // A body leaving its object: colliders still pointing at it stop taking part.
    void ForgetBody(RigidBody* body);
    // Both contact maps of every listed body; the pause loop starts with this.
    void ClearContacts();
    // The body of the first dynamic collider in group 3, or null.
    RigidBody* FindPlayerBody() const;
    // Drops colliders whose object is gone or no longer in the current scene.
    void RemoveDeadColliders();
    // The editor's picking: the object under a world point, or null.
    GameObject* PickObject(const QZVec2& point) const;

    // The steps of the pass, exposed for tests.
    static bool Collide(const ColliderShape& a, const ColliderShape& b, Contact& contact);
    void Resolve(const ColliderShape& a, const ColliderShape& b, const Contact& contact, int pass);
    static void CorrectPositions(RigidBody& a, RigidBody& b, const Contact& contact);
    static void ApplyImpulse(RigidBody& a, RigidBody& b, const Contact& contact);
    void SendCollisionEvents(RigidBody& a, RigidBody& b, const Contact& contact);

    const std::vector<ColliderComp*>& DynamicColliders() const { return dynamicColliders; }
    const std::vector<ColliderComp*>& StaticColliders() const { return staticColliders; }

    std::vector<ColliderComp*> dynamicColliders;
    std::vector<ColliderComp*> staticColliders;
    CollisionTable groupTable;

private:
    // A shape of a collider that passed the bounding-box test. Held by list position rather
    // than by pointer, so that a collider leaving during a handler is seen as gone.
    struct Candidate {
        uint32_t collider;
        uint32_t shape;
    };

    // Whether the near lists hold, every box is where they were made for, and no box is aside:
    // then only what the near lists name can meet.
    bool Quiet() const;
    // Whether the pass is quiet and the near list names no box near the shape: then nothing in
    // that list can meet it.
    bool NothingNear(const NearLists::Lists& lists, size_t a, size_t shapeA) const;
    // The shape's pairs with one list, from its box as it is now; the caller has seen that
    // something in it may be near.
    void TestShape(size_t a, size_t shapeA, std::vector<ColliderComp*>& others, BroadPhase& boxes, size_t first);
    // The boxes of every collider on this body, after the pass moved it.
    void RefreshBody(const RigidBody* body, std::vector<ColliderComp*>& others, BroadPhase& boxes, size_t collider);
    // Takes every box again where it changed, after a handler that may have changed any ran.
    void Resync();
    // Whether a contact of these bodies pushes them apart.
    bool Resolves(const RigidBody& a, const RigidBody& b) const;
    void Compact();
    // Anchors both broad phases and makes every dynamic shape's near lists, when the last ones
    // no longer hold and near lists have been paying off.
    void MakeNearLists();
    bool IsListedBody(const RigidBody* body) const;

    std::vector<Candidate> candidates;
    std::vector<uint32_t> hits;
    // The shapes' bounding boxes, taken when the pass starts and kept equal to the shapes' own:
    // taken again where the pass moves a body, and compared with every shape after a handler
    // that may have changed any.
    BroadPhase dynamicBoxes;
    BroadPhase staticBoxes;
    // Every dynamic entry's near lists, in the order the pass reads them.
    NearLists near;
    bool nearLists = false;
    // Passes the last near lists held, and passes to wait before making them again after they
    // kept breaking at once (objects too fast for their room).
    unsigned nearPasses = 0, nearWait = 0;
    // Set while the pass runs: removals leave a hole instead of moving later entries.
    bool inPass = false;
    bool holes = false;
    // Counts removals, so that a handler that removed something is noticed cheaply.
    unsigned removals = 0;
    // The boxes equal the shapes' own unless colliders came or went, or a handler that may
    // change anything ran, since they were last looked at.
    bool listsChanged = false;
    unsigned long callsSeen = 0;
    // The list lengths the pass walks; colliders that join during it wait for the next one.
    size_t dynamicEnd_ = 0, staticEnd_ = 0;
    // Whether two listed colliders ever shared a body: moving it then moves both.
    bool sharedBodies = false;
};

// The collision group of the player's body.
constexpr int kPlayerGroup = 3;

}  // namespace QEZ
