#pragma once
#include <array>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "QZMath.h"

class RigidBody;
class Enemy;

namespace QEZ {

// Base of every event. Events are built by their sender, usually on its stack.
class Event {
public:
    virtual ~Event() = default;
};

// The key under which an event type is filed: one text per type, the same for the static type
// at subscription and the dynamic type at delivery.
template <class T>
const char* GetTypeIdName(const T& object) {
    return typeid(object).name();
}

// Shared fields of the three contact events.
class CollisionEvent : public Event {
public:
    RigidBody* otherBody = nullptr;
    QZVec2 contactPoint;
    QZVec2 normal;
    float penetration = 0.0f;
};

class OnCollisionStarted : public CollisionEvent {};
class OnCollisionPersisted : public CollisionEvent {};
class OnCollisionEnded : public CollisionEvent {};
class OnAnimEnded : public Event {};

// A binding of one handler to one event type; owned by the map it is filed in.
class HandlerFunction {
public:
    virtual ~HandlerFunction() = default;
    virtual void Call(const Event& event) = 0;
    // The most-derived address of the object the binding calls into.
    virtual const void* Target() const = 0;

    // Set for handlers that change no object's place, size, shapes, components or lists, so that
    // a caller walking the scene need not look at it again after calling them.
    bool inert = false;
};

template <class T>
const void* MostDerivedAddress(const T* object) {
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void*>(object);
    else
        return static_cast<const void*>(object);
}

template <class T, class E>
class MemberFunctionHandler : public HandlerFunction {
public:
    using Function = void (T::*)(const E&);
    MemberFunctionHandler(T* target_, Function function_) : target(target_), function(function_) {}
    void Call(const Event& event) override { (target->*function)(static_cast<const E&>(event)); }
    const void* Target() const override { return MostDerivedAddress(target); }

    T* target;
    Function function;
};

// Event type key to the ordered bindings for it. A binding added while an event is being
// delivered runs in the same delivery; bindings dropped meanwhile are skipped and freed after.
class EventHandler {
public:
    EventHandler() = default;
    // A copy starts with an empty map: bindings are made again, never shared.
    EventHandler(const EventHandler&) {}
    EventHandler& operator=(const EventHandler&) { return *this; }
    ~EventHandler();

    // No duplicate test: the same target and function subscribed twice are called twice.
    template <class T, class E>
    void Subscribe(T* target, void (T::*function)(const E&)) {
        bindings[typeid(E).name()].push_back(new MemberFunctionHandler<T, E>(target, function));
        recent = {};
    }
    // As Subscribe, for a handler that changes no object's place, size, shapes, components or
    // lists (it may still disable or destroy objects).
    template <class T, class E>
    void SubscribeInert(T* target, void (T::*function)(const E&)) {
        Subscribe(target, function);
        bindings[typeid(E).name()].back()->inert = true;
    }
    // How many calls of bindings not subscribed as inert every handler map has made so far.
    static unsigned long OtherCalls() { return otherCalls; }

    void HandleEvent(const Event& event);

    // Drops every binding that calls into the object at this address.
    void DropBindingsOf(const void* target);
    template <class T>
    void DropBindingsOf(const T* target) {
        DropBindingsOf(MostDerivedAddress(target));
    }

    size_t BindingCount(const char* key) const;

private:
    void FreeDropped();

    std::map<std::string, std::vector<HandlerFunction*>, std::less<>> bindings;
    // The lists of the last few keys looked up (null where a key had none): an object gets the
    // same few events many times running (a body's contacts start and persist in turn), and a
    // type's name is one text, so its address identifies it. Entries of the map are never
    // erased, so the lists stay valid.
    struct Recent {
        const char* key = nullptr;
        std::vector<HandlerFunction*>* list = nullptr;
    };
    std::array<Recent, 4> recent;
    unsigned nextRecent = 0;
    std::vector<HandlerFunction*> dropped;
    int delivering = 0;
    static unsigned long otherCalls;
};

class Listener : public EventHandler {
public:
    Listener() = default;
    Listener(const Listener& other) : EventHandler(other) {}
    Listener& operator=(const Listener&) { return *this; }
    // Leaves the dispatcher, so that it never calls a destroyed listener.
    virtual ~Listener();
    virtual void HandleEvent(const Event& event) { EventHandler::HandleEvent(event); }
};

}  // namespace QEZ

class OnForceApply : public QEZ::Event {
public:
    QZVec2 force;
};

class OnRotApply : public QEZ::Event {
public:
    float angularImpulse = 0.0f;
};

class OnPowerUpPicked : public QEZ::Event {};
class OnPowerUpUpgrade : public QEZ::Event {};
class OnEnemyHitted : public QEZ::Event {};

class EnemyKilled : public QEZ::Event {
public:
    Enemy* enemy = nullptr;
};

// Process-wide: event type key to the listeners that want it (not owned).
class EventDispatcher {
public:
    static EventDispatcher* Instance();
    // Whether the dispatcher exists (it is gone once static destruction has passed it).
    static bool Alive();

    // Duplicates are allowed.
    void Subscribe(QEZ::Listener* listener, const char* key);
    // Removes the first entry equal to the listener; an emptied list stays.
    void Unsubscribe(QEZ::Listener* listener, const char* key);
    // Removes every entry of the listener under every key.
    void Forget(QEZ::Listener* listener);
    void Trigger(const QEZ::Event& event);

    size_t ListenerCount(const char* key) const;

    EventDispatcher();
    ~EventDispatcher();

private:
    void Compact();

    std::map<std::string, std::vector<QEZ::Listener*>, std::less<>> listeners;
    int triggering = 0;
    bool needsCompact = false;
};
