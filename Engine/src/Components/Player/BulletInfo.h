#pragma once
#include <list>
#include <vector>

#include "QZMath.h"

class Archetype;

namespace QEZ {
class ISerializer;
template <class T>
class Resource;
}  // namespace QEZ

// One bullet of a firing pattern: a "Bullet_%d" element of a weapon file.
struct BulletInfo {
    void StreamRead(QEZ::ISerializer* node);
    void StreamWrite(QEZ::ISerializer* node) const;

    float Speed = 0.0f;
    float Damage = 0.0f;
    float Angle = 0.0f;  // radians, as stored
    QZVec2 Position;     // offset from the player
    // The laser's per-bullet archetype; for a bubble, the archetype of its small bubbles.
    QEZ::Resource<Archetype>* archetype = nullptr;
    std::list<float> Angles;  // directions of the small bubbles a bubble splits into
};

using BulletPattern = std::vector<BulletInfo>;
