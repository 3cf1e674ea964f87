/*
 * Runs the frame's collision pass over two lists of colliders, dynamic and static. Update has the
 * broad phases take the shapes' boxes, then walks the dynamic shapes, and TestShape queries them
 * against later dynamic colliders and against the static ones, keeping candidates that Resolve
 * pushes apart, bounces and reports. Event handlers run in the middle of the pass and may change
 * the lists, so removals leave null holes until it ends, and listsChanged with the handler call
 * count tells when stored boxes must be synced again. Near lists, kept over several passes, let
 * shapes with nothing close by skip their queries.
 */
#include "Physics/PhySys.h"

#include <algorithm>
#include <cmath>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/QEZScene.h"

namespace QEZ {

QEZ_TYPE_DEF(PhySys, ISystem, "class QEZ::PhySys");
QEZ_SYSTEM_DEF(PhySys)

namespace {

// Body and transform must agree after a push. The z of translationZ is left alone, since it is the
// depth PickObject ranks by.
void WritePosition(RigidBody& body, const QZVec2& position) {
    body.position = position;
    if (!body.transform) return;
    body.transform->Local.translation = position;
    body.transform->Local.translationZ.x = position.x;
    body.transform->Local.translationZ.y = position.y;
}

// The transform wins where there is one, so a move made through it is what gets corrected, not an
// older body position.
QZVec2 CurrentPosition(const RigidBody& body) {
    return body.transform ? body.transform->Local.translation : body.position;
}

// The pass is bound by fetching each collider's objects from memory: ask for them ahead, first
// the collider's own fields (their addresses need nothing loaded), then what they point to.
void WarmFields(const ColliderComp* collider) {
    // The lists hold null where a collider was removed during the pass.
    if (!collider) return;
    __builtin_prefetch(&collider->body);
    __builtin_prefetch(&collider->owner);
    __builtin_prefetch(&collider->transform);
    __builtin_prefetch(&collider->shapes);
}

// Reads the collider's own fields, so it pays off only once WarmFields has had time to bring them
// in; the pass therefore warms fields further ahead than objects.
void WarmObjects(const ColliderComp* collider) {
    if (!collider) return;
    if (collider->body) __builtin_prefetch(&collider->body->group);
    if (collider->owner) __builtin_prefetch(&collider->owner->Active);
    if (collider->transform) __builtin_prefetch(&collider->transform->Local);
    __builtin_prefetch(collider->shapes.data());
}

// Needs a collider with a body: TestShape calls it right after checking both, before any handler
// can run.
void WarmContacts(const ColliderComp* collider) {
    const RigidBody* body = collider->body;
    __builtin_prefetch(body->contacts.Storage());
    __builtin_prefetch(body->previousContacts.Storage());
    __builtin_prefetch(collider->owner);
    __builtin_prefetch(reinterpret_cast<const char*>(collider->owner) + 64);
}

// E chooses between the started and the persisted event. The normal goes out as computed for the
// pair, so both bodies are given the same one; a body without an owner gets no event.
template <class E>
void Deliver(RigidBody& to, RigidBody& other, const Contact& contact) {
    E event;
    event.otherBody = &other;
    event.contactPoint = contact.point;
    event.normal = contact.normal;
    event.penetration = contact.penetration;
    if (to.owner) to.owner->HandleEvent(event);
}

}  // namespace

bool PhySys::Initialize() {
    BuildGroupTable();
    return true;
}

// Until the table is built, CollisionTable::Policy answers POLICY_IGNORE for all groups.
void PhySys::BuildGroupTable() { groupTable.Build(); }

void PhySys::AddCollider(ColliderComp* collider) {
    // A collider without a body is not listed at all, so the body has to be set before this call.
    if (!collider || !collider->body) return;
    auto listed = [collider](const std::vector<ColliderComp*>& list) {
        return std::find(list.begin(), list.end(), collider) != list.end();
    };
    // A second add of the same collider changes nothing; listed twice, it would be tested and
    // reported twice.
    if (listed(dynamicColliders) || listed(staticColliders)) return;
    // Looked up before the new collider joins, so it never matches itself. Once raised, the flag
    // makes RefreshBody search both lists for a pushed body; removing a collider does not lower
    // it.
    for (const std::vector<ColliderComp*>* list : {&dynamicColliders, &staticColliders})
        for (const ColliderComp* other : *list)
            if (other && other->body == collider->body) sharedBodies = true;
    (collider->body->Dynamic ? dynamicColliders : staticColliders).push_back(collider);
    // During a pass this ends Quiet and makes the next TestShape call Resync.
    listsChanged = true;
}

void PhySys::RemoveCollider(ColliderComp* collider) {
    if (!collider) return;
    // Counted even if the collider turns out not to be listed; SendCollisionEvents takes a change
    // only as a cue to search the lists.
    ++removals;
    listsChanged = true;
    for (std::vector<ColliderComp*>* list : {&dynamicColliders, &staticColliders}) {
        const auto at = std::find(list->begin(), list->end(), collider);
        if (at == list->end()) continue;
        if (inPass) {
            // The pass walks by position: leave a hole and close it after the pass.
            *at = nullptr;
            holes = true;
        } else {
            // Closing the gap at once shifts later colliders down by one, which is fine only while
            // no pass holds positions: with 2 removed from 0..4 in mid-walk, the old 3 would
            // become 2 and be stepped over.
            list->erase(at);
        }
    }
}

// The colliders stay listed with a null body, which is why the pass checks body before use.
// IsListedBody no longer finds the body after this.
void PhySys::ForgetBody(RigidBody* body) {
    if (!body) return;
    ++removals;
    listsChanged = true;
    for (std::vector<ColliderComp*>* list : {&dynamicColliders, &staticColliders})
        for (ColliderComp* collider : *list)
            if (collider && collider->body == body) collider->body = nullptr;
}

void PhySys::Compact() {
    // std::remove keeps the order of the rest, so which collider of a pair comes first does not
    // change.
    for (std::vector<ColliderComp*>* list : {&dynamicColliders, &staticColliders})
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    holes = false;
}

// With previousContacts empty too, a pair that is still touching is next reported as started, not
// persisted.
void PhySys::ClearContacts() {
    for (std::vector<ColliderComp*>* list : {&dynamicColliders, &staticColliders})
        for (ColliderComp* collider : *list)
            if (collider && collider->body) {
                collider->body->contacts.clear();
                collider->body->previousContacts.clear();
            }
}

// The first match in list order wins; a player body listed as static is not found.
RigidBody* PhySys::FindPlayerBody() const {
    for (ColliderComp* collider : dynamicColliders)
        if (collider && collider->body && collider->body->group == kPlayerGroup) return collider->body;
    return nullptr;
}

// Compares addresses without reading through the argument, so it can be asked about a body that a
// handler may have destroyed.
bool PhySys::IsListedBody(const RigidBody* body) const {
    for (const std::vector<ColliderComp*>* list : {&dynamicColliders, &staticColliders})
        for (const ColliderComp* collider : *list)
            if (collider && collider->body == body) return true;
    return false;
}

// Drops colliders whose owner is null or no longer in the scene. The colliders themselves must
// still exist, as owner is read from them.
void PhySys::RemoveDeadColliders() {
    auto dead = [](const ColliderComp* collider) {
        return !collider || !collider->owner || !Scene::HasObject(collider->owner);
    };
    for (std::vector<ColliderComp*>* list : {&dynamicColliders, &staticColliders}) {
        const size_t before = list->size();
        if (inPass) {
            for (ColliderComp*& collider : *list)
                if (collider && dead(collider)) collider = nullptr;
            holes = true;
        } else {
            list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
        }
        if (list->size() != before) ++removals;
        listsChanged = true;
    }
}

namespace {

// Counter-clockwise for a positive angle in radians, with y up.
QZVec2 RotatedAboutOrigin(const QZVec2& p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Points on the edge are outside, and a size of zero holds no point.
bool StrictlyInside(const QZVec2& point, const QZVec2& centre, const QZVec2& size) {
    return std::fabs(point.x - centre.x) < size.x * 0.5f && std::fabs(point.y - centre.y) < size.y * 0.5f;
}

// Objects are picked by their transform's box, or by the first shape of their collider.
bool Picks(const GameObject& object, const Transform& t, const QZVec2& point) {
    const ColliderComp* collider = object.GetComp<ColliderComp>();
    if (!collider) return StrictlyInside(point, t.translation, t.scale);
    // A collider without shapes makes its object unpickable, even though the transform has a box.
    if (collider->shapes.empty()) return false;
    const ColliderShape& shape = collider->shapes.front();
    if (shape.type == ColliderShape::CIRCLE) return point.Distance(t.translation) < t.scale.x;
    if (shape.type != ColliderShape::AABB) return false;
    if (IsAxisAligned(shape.relativeRotation + t.rotation)) return StrictlyInside(point, t.translation, t.scale);
    // Turning point and centre by the same angle keeps their distance and lays the box along the
    // axes. A 4 by 1 box at the origin turned by 90 degrees holds (0, 1.5): turned back, the point
    // is (1.5, 0), within the half sizes 2 and 0.5.
    return StrictlyInside(RotatedAboutOrigin(point, -t.rotation), RotatedAboutOrigin(t.translation, -t.rotation),
                          t.scale);
}

}  // namespace

GameObject* PhySys::PickObject(const QZVec2& point) const {
    const Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    // HasInstance is asked first, so picking works without a background system; its tiles are
    // never picked.
    const BackgroundSystem* background = BackgroundSystem::HasInstance() ? BackgroundSystem::Instance() : nullptr;
    std::vector<std::pair<GameObject*, float>> hits;
    for (GameObject* object : scene->objects) {
        const TransformComp* transform = object ? object->GetComp<TransformComp>() : nullptr;
        if (!transform || (background && background->IsTile(object))) continue;
        if (Picks(*object, transform->Local, point)) hits.push_back({object, transform->Local.translationZ.z});
    }
    if (hits.empty()) return nullptr;
    // The limit depends on the final maximum, so it takes a second walk. With depths 2.999995 and
    // then 3.0, the limit is 2.99999 and the first object is picked.
    float deepest = hits.front().second;
    for (const auto& hit : hits) deepest = std::max(deepest, hit.second);
    // The deepest wins, but one within 1e-5 of it that comes earlier in the scene goes first.
    for (const auto& hit : hits)
        if (hit.second >= deepest - 1e-5f) return hit.first;
    // Reached only when the first hit's depth is NaN: std::max then keeps the NaN, and no depth
    // compares as at least that.
    return nullptr;
}

void PhySys::Update() {
    // A single collider has nothing to meet.
    if (dynamicColliders.size() + staticColliders.size() < 2) return;
    inPass = true;
    listsChanged = false;
    callsSeen = EventHandler::OtherCalls();
    // Colliders that join during the pass (spawned by a handler) wait for the next one.
    const size_t dynamicEnd = dynamicEnd_ = dynamicColliders.size();
    const size_t staticEnd = staticEnd_ = staticColliders.size();
    // Both broad phases need this frame's boxes before MakeNearLists asks whether any has left its
    // room.
    dynamicBoxes.Take(dynamicColliders, dynamicEnd);
    staticBoxes.Take(staticColliders, staticEnd);
    MakeNearLists();
    const std::vector<uint32_t>& busy = near.busy;
    size_t nextBusy = 0;
    for (size_t i = 0; i < dynamicEnd; ++i) {
        size_t ahead = 1;
        // Asked again at each step, because a handler or a push can end the quiet. The walk then
        // goes on one by one from where it is, and nextBusy catches up if quiet returns. With busy
        // {3, 9}, i goes from 0 to 3, from 4 to 9, and at 10 the list is used up and the loop
        // ends.
        if (Quiet()) {
            // Nothing runs until a pair meets: go straight to the next collider with a box near.
            while (nextBusy < busy.size() && busy[nextBusy] < i) ++nextBusy;
            if (nextBusy == busy.size()) break;
            i = busy[nextBusy];
            if (nextBusy + 4 < busy.size()) WarmFields(dynamicColliders[busy[nextBusy + 4]]);
            if (nextBusy + 2 < busy.size()) WarmObjects(dynamicColliders[busy[nextBusy + 2]]);
            // The busy list has done the warming; the next positions in plain order are likely to
            // be skipped.
            ahead = 0;
        }
        if (ahead && i + 4 < dynamicEnd) WarmFields(dynamicColliders[i + 4]);
        if (ahead && i + 2 < dynamicEnd) WarmObjects(dynamicColliders[i + 2]);
        ColliderComp* a = dynamicColliders[i];
        for (size_t shape = 0; a && shape < a->shapes.size(); ++shape) {
            // Starting at i + 1 tests a dynamic pair once, from its earlier collider, and keeps a
            // collider from meeting itself.
            if (!NothingNear(near.dynamic, i, shape)) TestShape(i, shape, dynamicColliders, dynamicBoxes, i + 1);
            // A handler may have removed this collider, leaving null here, or shortened its
            // shapes, so both are checked before the static test.
            if (dynamicColliders[i] != a || shape >= a->shapes.size()) break;
            if (!NothingNear(near.statics, i, shape)) TestShape(i, shape, staticColliders, staticBoxes, 0);
            if (dynamicColliders[i] != a) break;
        }
    }
    inPass = false;
    // Positions are no longer in use, so the holes can be closed.
    if (holes) Compact();
}

void PhySys::MakeNearLists() {
    // The lists serve for as long as all boxes stay in the rooms they were anchored with.
    if (nearLists && !dynamicBoxes.Moved() && !staticBoxes.Moved()) {
        ++nearPasses;
        return;
    }
    // Lists that broke in the pass after they were made cost more than they save.
    if (nearLists && nearPasses == 0) nearWait = 8;
    nearLists = false;
    // After lists that broke at once, eight passes, this one included, run on plain queries and
    // the ninth makes new lists. Lists dropped by Resync cause no such wait, as nearLists is
    // already false here.
    if (nearWait > 0) {
        --nearWait;
        return;
    }
    const float room = dynamicBoxes.TypicalRoom();
    // Make reads the anchors and the room of both broad phases, so both are anchored first.
    dynamicBoxes.Anchor(room);
    staticBoxes.Anchor(room);
    near.Make(dynamicBoxes, staticBoxes);
    nearLists = true;
    nearPasses = 0;
}

// True while an empty near list proves that a shape meets nothing: the lists hold, nothing has
// changed the colliders since the last look, and no box is aside, since boxes aside are in no near
// list.
bool PhySys::Quiet() const {
    return nearLists && !dynamicBoxes.Moved() && !staticBoxes.Moved() && !listsChanged &&
           EventHandler::OtherCalls() == callsSeen && !dynamicBoxes.HasAside() && !staticBoxes.HasAside();
}

// False means only that the shape has to be tested.
bool PhySys::NothingNear(const NearLists::Lists& lists, size_t a, size_t shapeA) const {
    if (!Quiet()) return false;
    const uint32_t entry = dynamicBoxes.Entry(a, shapeA);
    // Equal starts mean an empty list: with starts {0, 2, 2, 5}, entry 1 has nothing near. A shape
    // without an entry has no list to judge by.
    return entry != BroadPhase::kNone && lists.start[entry] == lists.start[entry + 1];
}

// Tests one dynamic shape against the colliders of others from position first on. Candidates are
// gathered before any is resolved, because handlers run while resolving and may change the lists.
void PhySys::TestShape(size_t a, size_t shapeA, std::vector<ColliderComp*>& others, BroadPhase& boxes,
                       size_t first) {
    const NearLists::Lists& lists = &boxes == &dynamicBoxes ? near.dynamic : near.statics;
    ColliderComp* colliderA = dynamicColliders[a];
    if (!colliderA->body || !colliderA->owner) return;
    // Has to come before Entry, since a resync may number the entries anew.
    if (listsChanged || EventHandler::OtherCalls() != callsSeen) Resync();

    // The stored boxes are kept equal to the shapes' own (Resync), so the shape's is read there.
    const uint32_t entryA = dynamicBoxes.Entry(a, shapeA);
    const QZVec4 boxA = entryA != BroadPhase::kNone ? dynamicBoxes.WorldBox(entryA) : colliderA->shapes[shapeA].GetWorldBox();
    // While no box has left its room, every box is in its room and the near lists hold.
    if (nearLists && !dynamicBoxes.Moved() && !staticBoxes.Moved() && entryA != BroadPhase::kNone) {
        const uint32_t* items = lists.items.data();
        const uint32_t *near = items + lists.start[entryA], *nearEnd = items + lists.start[entryA + 1];
        // An empty list alone does not settle it: boxes aside still have to be tested.
        if (near == nearEnd && !boxes.HasAside()) return;
        boxes.QueryNear(boxA, first, near, nearEnd, hits);
    } else {
        boxes.Query(boxA, first, hits);
    }
    candidates.clear();
    // Two loops, so that the fields of all hits are on their way before the second loop reads
    // them.
    for (const uint32_t e : hits) WarmFields(others[boxes.Collider(e)]);
    for (const uint32_t e : hits) WarmObjects(others[boxes.Collider(e)]);
    for (const uint32_t e : hits) {
        const ColliderComp* b = others[boxes.Collider(e)];
        const uint32_t shapeB = boxes.Shape(e);
        if (!b || !b->body || !b->owner || shapeB >= b->shapes.size()) continue;
        if (GetPolicy(colliderA->body->group, b->body->group) == POLICY_IGNORE) continue;
        if (!colliderA->owner->Active || !b->owner->Active) continue;
        // The stored boxes are kept equal to the shapes' own: the broad phase only narrows.
        if (!BoxesOverlap(boxA, boxes.WorldBox(e))) continue;
        // Kept as positions, not pointers: if a handler removes the collider, the loop below finds
        // null in its place.
        candidates.push_back({boxes.Collider(e), shapeB});
    }
    // A contact is recorded in both bodies and told to both objects: ask for those ahead.
    if (!candidates.empty()) WarmContacts(colliderA);
    for (const Candidate& candidate : candidates) WarmContacts(others[candidate.collider]);

    for (size_t k = 0; k < candidates.size(); ++k) {
        // A handler may have taken either collider or body away.
        if (dynamicColliders[a] != colliderA || !colliderA->body || shapeA >= colliderA->shapes.size()) break;
        const Candidate candidate = candidates[k];
        ColliderComp* b = others[candidate.collider];
        if (!b || !b->body || candidate.shape >= b->shapes.size()) continue;
        Contact contact;
        // The boxes were compared before any push of this call; the shapes are placed afresh here,
        // so a pair that an earlier candidate's push has parted is dropped.
        if (!Collide(colliderA->shapes[shapeA], b->shapes[candidate.shape], contact)) continue;
        RigidBody* bodyB = b->body;
        RigidBody* bodyA = colliderA->body;
        // Asked before Resolve, whose handlers may change groups or Ghost, or take a body away.
        // The two body pointers are kept for the same reason; RefreshBody only compares their
        // addresses.
        const bool resolves = Resolves(*bodyA, *bodyB);
        Resolve(colliderA->shapes[shapeA], b->shapes[candidate.shape], contact, 0);
        // Both may have been pushed: later tests of this pass must see them where they are now.
        // What handlers changed is looked at again before the next query.
        if (resolves) {
            RefreshBody(bodyB, others, boxes, candidate.collider);
            RefreshBody(bodyA, dynamicColliders, dynamicBoxes, a);
        }
    }
    candidates.clear();
}

// Brings the stored boxes back in line after handlers ran or the lists changed.
void PhySys::Resync() {
    listsChanged = false;
    callsSeen = EventHandler::OtherCalls();
    bool renumbered = false;
    for (std::pair<std::vector<ColliderComp*>*, BroadPhase*> list :
         {std::make_pair(&dynamicColliders, &dynamicBoxes), std::make_pair(&staticColliders, &staticBoxes)}) {
        if (list.second->Resync(*list.first)) continue;
        // Taken up to the ends noted when the pass began, so colliders that joined since still
        // wait for the next one.
        list.second->Take(*list.first, list.first == &dynamicColliders ? dynamicEnd_ : staticEnd_);
        renumbered = true;
    }
    // Near lists name entries as they were numbered.
    if (renumbered) nearLists = false;
}

void PhySys::RefreshBody(const RigidBody* body, std::vector<ColliderComp*>& others, BroadPhase& boxes,
                         size_t collider) {
    boxes.Refresh(others, collider);
    // A push moves the boxes of all colliders on the body, in either list; when no body is shared,
    // the one just refreshed is all there is.
    if (!sharedBodies) return;
    for (std::pair<std::vector<ColliderComp*>*, BroadPhase*> list :
         {std::make_pair(&dynamicColliders, &dynamicBoxes), std::make_pair(&staticColliders, &staticBoxes)})
        for (size_t j = 0; j < list.first->size(); ++j)
            if ((*list.first)[j] && (*list.first)[j]->body == body) list.second->Refresh(*list.first, j);
}

bool PhySys::Collide(const ColliderShape& a, const ColliderShape& b, Contact& contact) {
    return CollideShapes(a.Place(), b.Place(), contact);
}

// A ghost is neither pushed nor bounced, but its contacts are still reported, since Resolve sends
// events whatever the answer here.
bool PhySys::Resolves(const RigidBody& a, const RigidBody& b) const {
    return GetPolicy(a.group, b.group) == POLICY_RESOLVE && !a.Ghost && !b.Ghost;
}

void PhySys::Resolve(const ColliderShape& a, const ColliderShape& b, const Contact& contact, int pass) {
    if (!a.owner || !b.owner) return;
    RigidBody* bodyA = a.owner->body;
    RigidBody* bodyB = b.owner->body;
    GameObject* objectA = a.owner->owner;
    GameObject* objectB = b.owner->owner;
    // Checked again although TestShape did so, because an earlier candidate's handler may have
    // changed owners, bodies or Active since.
    if (!bodyA || !bodyB || !objectA || !objectB) return;
    const int policy = GetPolicy(bodyA->group, bodyB->group);
    if (policy == POLICY_IGNORE || !objectA->Active || !objectB->Active) return;
    if (policy == POLICY_RESOLVE && Resolves(*bodyA, *bodyB)) {
        // Push and bounce come before the events, so handlers see the corrected positions and
        // velocities.
        CorrectPositions(*bodyA, *bodyB, contact);
        ApplyImpulse(*bodyA, *bodyB, contact);
    }
    if (pass == 0) SendCollisionEvents(*bodyA, *bodyB, contact);
}

void PhySys::CorrectPositions(RigidBody& a, RigidBody& b, const Contact& contact) {
    QZVec2 positionA = CurrentPosition(a), positionB = CurrentPosition(b);
    // The qualifier is needed: inside the class, the plain name finds this member and not the free
    // function.
    QEZ::CorrectPositions(positionA, positionB, a.inverseMass, b.inverseMass, contact);
    WritePosition(a, positionA);
    WritePosition(b, positionB);
}

void PhySys::ApplyImpulse(RigidBody& a, RigidBody& b, const Contact& contact) {
    QEZ::ApplyImpulse(a.velocity, b.velocity, a.inverseMass, b.inverseMass, contact.normal);
}

void PhySys::SendCollisionEvents(RigidBody& a, RigidBody& b, const Contact& contact) {
    // Both records are made before either handler runs, so each handler finds the contact on both
    // bodies.
    a.RecordContact(&b, contact);
    b.RecordContact(&a, contact);
    // Decided once, from A's last contacts and before A's handler can alter them, so both sides
    // hear the same kind of event.
    const bool persisted = a.previousContacts.count(&b) != 0;
    // Lets the search of both lists be skipped unless A's handler removed something.
    const unsigned removalsBefore = removals;
    if (persisted)
        Deliver<OnCollisionPersisted>(a, b, contact);
    else
        Deliver<OnCollisionStarted>(a, b, contact);
    // A's handler may have removed a component outright; tell B only about bodies still here.
    if (removals != removalsBefore && (!IsListedBody(&a) || !IsListedBody(&b))) return;
    if (persisted)
        Deliver<OnCollisionPersisted>(b, a, contact);
    else
        Deliver<OnCollisionStarted>(b, a, contact);
}

}  // namespace QEZ
