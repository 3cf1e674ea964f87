#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "Physics/Collision.h"

class RigidBody;

namespace QEZ {

// A body's contacts of one frame: the other body to the contact, ordered by the other body's
// address. Kept as one sorted array because a body touches few others and the pass looks each
// pair up several times; clearing keeps the storage for the next frame.
class ContactMap {
public:
    using value_type = std::pair<RigidBody*, Contact>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    // Where the records are kept, to ask for them ahead of use.
    const void* Storage() const { return entries_.data(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    void swap(ContactMap& other) { entries_.swap(other.entries_); }

    iterator lower_bound(const RigidBody* key) {
        return std::lower_bound(entries_.begin(), entries_.end(), key, KeyBefore);
    }
    const_iterator lower_bound(const RigidBody* key) const {
        return std::lower_bound(entries_.begin(), entries_.end(), key, KeyBefore);
    }
    iterator upper_bound(const RigidBody* key) {
        return std::upper_bound(entries_.begin(), entries_.end(), key, KeyAfter);
    }
    iterator find(const RigidBody* key) {
        const iterator at = lower_bound(key);
        return at != end() && at->first == key ? at : end();
    }
    const_iterator find(const RigidBody* key) const {
        const const_iterator at = lower_bound(key);
        return at != end() && at->first == key ? at : end();
    }
    size_t count(const RigidBody* key) const { return find(key) != end() ? 1 : 0; }

    // Sets the contact with `key`, replacing an earlier one. The record is built where it is
    // kept: a pair built first and copied in is read back before its stores have settled.
    void Set(RigidBody* key, const Contact& contact) {
        const iterator at = lower_bound(key);
        if (at != end() && at->first == key) {
            at->second = contact;
            return;
        }
        const size_t index = static_cast<size_t>(at - begin());
        entries_.emplace_back(key, contact);
        if (index + 1 < entries_.size()) std::rotate(entries_.begin() + static_cast<long>(index), entries_.end() - 1, entries_.end());
    }
    size_t erase(const RigidBody* key) {
        const iterator at = find(key);
        if (at == end()) return 0;
        entries_.erase(at);
        return 1;
    }
    iterator erase(const_iterator at) { return entries_.erase(at); }

private:
    static bool KeyBefore(const value_type& entry, const RigidBody* key) { return std::less<const RigidBody*>()(entry.first, key); }
    static bool KeyAfter(const RigidBody* key, const value_type& entry) { return std::less<const RigidBody*>()(key, entry.first); }

    std::vector<value_type> entries_;
};

}  // namespace QEZ
