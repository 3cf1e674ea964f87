#include "Physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "Physics/ColliderComp.h"

namespace QEZ {

namespace {

// Boxes wider than this many times most boxes go aside.
constexpr float kAsideFactor = 4.0f;

uint32_t Bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Whether two vectors hold the same bits (NaN and signed zeros included).
uint32_t Differ(const QZVec2& a, const QZVec2& b) { return (Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)); }

}  // namespace

void BroadPhase::Set(uint32_t entry, const QZVec4& box) {
    // Halving is exact, so half extents give the same answers as the full-size comparison.
    box_[entry].x = box.x;
    box_[entry].y = box.y;
    box_[entry].halfWidth = box.z * 0.5f;
    box_[entry].halfHeight = box.w * 0.5f;
}

bool BroadPhase::BelongsAside(uint32_t entry) const {
    // Also whatever cannot be sorted (NaN or infinite boxes); the exact test still judges them.
    const float left = box_[entry].x - box_[entry].halfWidth, bottom = box_[entry].y - box_[entry].halfHeight;
    return !(box_[entry].halfWidth <= asideHalf_) || !std::isfinite(left) || !std::isfinite(bottom);
}

QZVec4 BroadPhase::BoxOf(const ColliderShape& shape, uint32_t entry, bool sameShape) {
    // A box's bounds need its turn (a sine and a cosine); most boxes are static and keep it.
    if (shape.type != ColliderShape::AABB || !shape.owner || !shape.owner->transform) return shape.GetWorldBox();
    const Transform& t = shape.owner->transform->Local;
    BoxBasis& kept = boxBasis_[entry];
    const uint32_t differ = Differ(t.translation, kept.translation) | Differ(t.scale, kept.scale) |
                            Differ(shape.relativePosition, kept.relativePosition) |
                            Differ(shape.relativeScale, kept.relativeScale) | (Bits(t.rotation) ^ Bits(kept.rotation)) |
                            (Bits(shape.relativeRotation) ^ Bits(kept.relativeRotation));
    if (sameShape && differ == 0) return kept.box;
    kept = {t.translation, t.scale, shape.relativePosition, shape.relativeScale, t.rotation, shape.relativeRotation,
            shape.GetWorldBox()};
    return kept.box;
}

void BroadPhase::Resize(size_t count) {
    box_.resize(count);
    collider_.resize(count);
    shape_.resize(count);
    lastShapes_.resize(count);
    boxBasis_.resize(count);
}

void BroadPhase::Take(const std::vector<ColliderComp*>& colliders, size_t end) {
    // Numbered as they come: the lists grow where colliders gained shapes and are cut at the end.
    const size_t before = lastShapes_.size();
    first_.resize(end + 1);
    bool same = true;
    // Boxes are checked against their rooms as they are taken, while the rooms stand for them.
    bool moved = anchor_.size() != before;
    uint32_t entry = 0;
    for (size_t j = 0; j < end; ++j) {
        // Each box waits on a chain of loads (collider, shapes, transform): start the next ones.
        if (j + 4 < end && colliders[j + 4]) {
            __builtin_prefetch(&colliders[j + 4]->shapes);
            __builtin_prefetch(&colliders[j + 4]->transform);
        }
        if (j + 2 < end && colliders[j + 2]) {
            __builtin_prefetch(colliders[j + 2]->shapes.data());
            if (colliders[j + 2]->transform) __builtin_prefetch(&colliders[j + 2]->transform->Local);
        }
        first_[j] = entry;
        const ColliderComp* c = colliders[j];
        if (!c) continue;
        if (entry + c->shapes.size() > box_.size()) Resize(std::max(entry + c->shapes.size(), 2 * box_.size()));
        for (size_t s = 0; s < c->shapes.size(); ++s, ++entry) {
            const ColliderShape& shape = c->shapes[s];
            const bool sameShape = lastShapes_[entry] == &shape;
            const QZVec4 box = BoxOf(shape, entry, sameShape);
            Set(entry, box);
            collider_[entry] = static_cast<uint32_t>(j);
            shape_[entry] = static_cast<uint32_t>(s);
            if (!sameShape) {
                lastShapes_[entry] = &shape;
                same = false;
                moved = true;
            }
            if (!moved && !InRoom(entry, box)) moved = true;
        }
    }
    first_[end] = entry;
    if (entry != before) {
        Resize(entry);
        same = false;
        moved = true;
    }
    moved_ = moved_ || moved;
    reuseOrder_ = same;
    arranged_ = false;
    classified_ = false;
    // Queries sort the boxes when they need them; new near lists need only the boxes aside.
    if (moved_) Classify();
}

void BroadPhase::Classify() {
    classified_ = true;
    const size_t count = box_.size();
    // "Most boxes": the nine-tenths mark of the half widths.
    asideHalf_ = 0.0f;
    if (count) {
        std::vector<float>& widths = widths_;
        widths.resize(count);
        for (size_t e = 0; e < count; ++e) widths[e] = box_[e].halfWidth;
        for (float& w : widths)
            if (!std::isfinite(w)) w = 0.0f;
        const size_t mark = count * 9 / 10;
        std::nth_element(widths.begin(), widths.begin() + mark, widths.end());
        asideHalf_ = widths[mark] * kAsideFactor;
        typicalHalf_ = widths[mark];
    }
    aside_.clear();
    for (uint32_t e = 0; e < count; ++e)
        if (BelongsAside(e)) aside_.push_back(e);
    if (aside_ != anchoredAside_) moved_ = true;
}

void BroadPhase::Update(uint32_t e, const QZVec4& box) {
    Set(e, box);
    if (!moved_ && !InRoom(e, box)) moved_ = true;
    if (!arranged_ || place_[e] == kAside) return;
    if (BelongsAside(e)) {
        PutAside(e);
        return;
    }
    widestHalf_ = std::max(widestHalf_, box_[e].halfWidth);
    tallestHalf_ = std::max(tallestHalf_, box_[e].halfHeight);
    Resort(e);
}

void BroadPhase::Refresh(const std::vector<ColliderComp*>& colliders, size_t index) {
    if (index + 1 >= first_.size() || index >= colliders.size()) return;
    const ColliderComp* c = colliders[index];
    if (!c) return;
    for (uint32_t e = first_[index]; e < first_[index + 1]; ++e)
        if (shape_[e] < c->shapes.size()) Update(e, c->shapes[shape_[e]].GetWorldBox());
}

bool BroadPhase::Resync(const std::vector<ColliderComp*>& colliders) {
    const size_t taken = first_.empty() ? 0 : first_.size() - 1;
    if (colliders.size() < taken) return false;
    for (size_t j = 0; j < taken; ++j) {
        const ColliderComp* c = colliders[j];
        // A collider gone since is a hole the pass skips; one whose shapes changed in number
        // needs its entries numbered again.
        if (!c) continue;
        if (c->shapes.size() != first_[j + 1] - first_[j]) return false;
        for (uint32_t e = first_[j]; e < first_[j + 1]; ++e) {
            const QZVec4 box = c->shapes[shape_[e]].GetWorldBox();
            const Box now{box.x, box.y, box.z * 0.5f, box.w * 0.5f};
            if (std::memcmp(&now, &box_[e], sizeof now) != 0) Update(e, box);
        }
    }
    return true;
}

void BroadPhase::Anchor(float room) {
    if (!classified_) Classify();
    anchor_ = box_;
    room_ = std::isfinite(room) && room > 0.0f ? room : 0.0f;
    rooms_.resize(anchor_.size());
    for (size_t e = 0; e < anchor_.size(); ++e) {
        const Box& a = anchor_[e];
        const float roomX = a.halfWidth + room_, roomY = a.halfHeight + room_;
        rooms_[e] = {a.x - roomX, a.x + roomX, a.y - roomY, a.y + roomY};
    }
    anchoredAside_ = aside_;
    moved_ = false;
}

}  // namespace QEZ
