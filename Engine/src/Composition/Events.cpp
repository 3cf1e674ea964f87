/*
 * Delivers events at two levels. A handler map calls the bindings one object filed under the
 * event's type name, while the process-wide dispatcher hands an event to the listeners subscribed
 * to its type, whose own maps then take over. Both walk their lists by index and count nested
 * walks. An entry removed during a walk becomes null, and the list closes up once the outermost
 * walk has ended.
 */
#include "Composition/Events.h"

#include <algorithm>

namespace QEZ {

unsigned long EventHandler::otherCalls = 0;

EventHandler::~EventHandler() {
    for (auto& entry : bindings)
        for (HandlerFunction* binding : entry.second) delete binding;
    // No binding is deleted twice: dropping one puts null in its list before this point, and
    // deleting null does nothing.
    for (HandlerFunction* binding : dropped) delete binding;
}

void EventHandler::HandleEvent(const Event& event) {
    const char* key = GetTypeIdName(event);
    std::vector<HandlerFunction*>* found = nullptr;
    bool seen = false;
    for (const Recent& r : recent)
        if (r.key == key) {
            found = r.list;
            seen = true;
            break;
        }
    // A remembered null list means the key had no bindings, so the map search is skipped for it
    // too. Subscribe clears the memory, otherwise a first binding for that key would stay unseen.
    // With four slots filled in turn, a fifth new key overwrites the first.
    if (!seen) {
        const auto at = bindings.find(key);
        found = at == bindings.end() ? nullptr : &at->second;
        recent[nextRecent++ % recent.size()] = {key, found};
    }
    if (!found) return;
    // By index: handlers may append to this very list while it is walked.
    std::vector<HandlerFunction*>& list = *found;
    // A handler may send this object another event: the depth goes 1, 2, 1, and nothing is freed
    // until the outer walk brings it to 0.
    ++delivering;
    for (size_t i = 0; i < list.size(); ++i)
        if (HandlerFunction* binding = list[i]) {
            otherCalls += !binding->inert;
            binding->Call(event);
        }
    if (--delivering == 0 && !dropped.empty()) FreeDropped();
}

void EventHandler::DropBindingsOf(const void* target) {
    if (!target) return;
    for (auto& entry : bindings) {
        for (HandlerFunction*& binding : entry.second) {
            if (!binding || binding->Target() != target) continue;
            dropped.push_back(binding);  // may be running right now: freed once delivery ends
            binding = nullptr;
        }
    }
    if (delivering == 0) FreeDropped();
}

// Shortens the lists, so it may run only at depth 0. Emptied lists stay in the map because the
// remembered pointers refer to them.
void EventHandler::FreeDropped() {
    if (dropped.empty()) return;
    for (HandlerFunction* binding : dropped) delete binding;
    dropped.clear();
    for (auto& entry : bindings) {
        auto& list = entry.second;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
}

size_t EventHandler::BindingCount(const char* key) const {
    const auto found = bindings.find(key);
    if (found == bindings.end()) return 0;
    return static_cast<size_t>(std::count_if(found->second.begin(), found->second.end(),
                                             [](const HandlerFunction* b) { return b != nullptr; }));
}

Listener::~Listener() {
    if (EventDispatcher::Alive()) EventDispatcher::Instance()->Forget(this);
}

}  // namespace QEZ

namespace {
// A plain bool has no destructor, so it can still be read after the dispatcher is gone.
bool gDispatcherAlive = false;
}  // namespace

EventDispatcher::EventDispatcher() { gDispatcherAlive = true; }

EventDispatcher::~EventDispatcher() { gDispatcherAlive = false; }

EventDispatcher* EventDispatcher::Instance() {
    static EventDispatcher instance;
    return &instance;
}

bool EventDispatcher::Alive() { return gDispatcherAlive; }

void EventDispatcher::Subscribe(QEZ::Listener* listener, const char* key) {
    if (!key) return;
    listeners[key].push_back(listener);
}

void EventDispatcher::Unsubscribe(QEZ::Listener* listener, const char* key) {
    if (!key) return;
    const auto found = listeners.find(key);
    if (found == listeners.end()) return;
    auto& list = found->second;
    const auto at = std::find(list.begin(), list.end(), listener);
    // A null listener would match an entry blanked during a walk, so it is refused.
    if (at == list.end() || !listener) return;
    if (triggering > 0) {
        *at = nullptr;  // keeps the positions of a walk in progress
        needsCompact = true;
    } else {
        list.erase(at);
    }
}

void EventDispatcher::Forget(QEZ::Listener* listener) {
    if (!listener) return;
    for (auto& entry : listeners) {
        for (QEZ::Listener*& l : entry.second)
            if (l == listener) l = nullptr;
    }
    needsCompact = true;
    if (triggering == 0) Compact();
}

void EventDispatcher::Trigger(const QEZ::Event& event) {
    const auto found = listeners.find(QEZ::GetTypeIdName(event));
    if (found == listeners.end()) return;
    auto& list = found->second;
    // If A in [A, B, C] unsubscribes while being called, the list becomes [null, B, C] and index 1
    // is still B; erasing at once would put C there and skip B.
    ++triggering;
    for (size_t i = 0; i < list.size(); ++i)
        if (QEZ::Listener* listener = list[i]) listener->HandleEvent(event);
    if (--triggering == 0 && needsCompact) Compact();
}

size_t EventDispatcher::ListenerCount(const char* key) const {
    const auto found = listeners.find(key);
    if (found == listeners.end()) return 0;
    return static_cast<size_t>(std::count_if(found->second.begin(), found->second.end(),
                                             [](const QEZ::Listener* l) { return l != nullptr; }));
}

void EventDispatcher::Compact() {
    needsCompact = false;
    for (auto& entry : listeners) {
        auto& list = entry.second;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
}
