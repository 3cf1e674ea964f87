#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "QZMath.h"

class ColliderComp;

namespace QEZ {

// The bounding boxes of one collider list's shapes, numbered in list and shape order and kept
// sorted by the band of height their bottom edges fall in and, within a band, on their left
// edges, so that a query looks only at boxes whose x and y ranges can reach its own. Boxes much
// wider than most (a level's floor) would widen every query; they are kept aside and tested one
// by one. Queries answer in number order whatever the sort.
class BroadPhase {
public:
    // The boxes of the shapes of the first `end` colliders, as they are now.
    void Take(const std::vector<ColliderComp*>& colliders, size_t end);
    // One collider's boxes again, after its object moved.
    void Refresh(const std::vector<ColliderComp*>& colliders, size_t collider);
    // The entries of colliders from `firstCollider` on whose box strictly overlaps `box`
    // (touching edges do not count), in list and shape order.
    void Query(const QZVec4& box, size_t firstCollider, std::vector<uint32_t>& out);

    uint32_t Collider(uint32_t entry) const { return collider_[entry]; }
    uint32_t Shape(uint32_t entry) const { return shape_[entry]; }
    size_t Entries() const { return x_.size(); }

private:
    static constexpr uint32_t kAside = UINT32_MAX;

    void Set(uint32_t entry, const QZVec4& box);
    bool BelongsAside(uint32_t entry) const;
    void PutAside(uint32_t entry);
    // Moves a sorted entry to where its new left edge belongs.
    void Resort(uint32_t entry);
    bool Overlaps(uint32_t entry, float x, float y, float halfWidth, float halfHeight) const {
        const float dx = x_[entry] - x, dy = y_[entry] - y;
        return (dx < 0.0f ? -dx : dx) < halfWidth_[entry] + halfWidth &&
               (dy < 0.0f ? -dy : dy) < halfHeight_[entry] + halfHeight;
    }
    // The sorted boxes, in the order of their left edges.
    struct Sorted {
        float band, left, x, y, halfWidth, halfHeight;
        uint32_t entry;
    };
    static bool Before(const Sorted& a, float band, float left) {
        return a.band < band || (a.band == band && a.left < left);
    }
    float Band(uint32_t entry) const;
    void Store(uint32_t at, uint32_t entry);
    // Puts the sorted boxes in order again: by insertion when the order from the last pass is
    // close, else by a full sort.
    void Sort(bool reuse);
    // Cuts the bands into columns and notes where each cell starts among the sorted boxes, so
    // that a query starts its scan of a band near the right place instead of searching for it.
    void Index();
    // The first sorted box that is not before (band, left).
    size_t Start(float band, float left) const;

    // Per entry: centre, half extents, collider and shape.
    std::vector<float> x_, y_, halfWidth_, halfHeight_;
    std::vector<uint32_t> collider_, shape_;
    std::vector<uint32_t> first_;  // first entry of each collider, and one past the last
    // The sorted boxes, and each entry's place among them (or kAside).
    std::vector<Sorted> sorted_;
    std::vector<uint32_t> place_;
    // Which shapes the entries stood for in the last pass: when they are the same again, the
    // last order is the starting point of the sort.
    std::vector<const void*> lastShapes_;
    std::vector<uint32_t> aside_;  // in number order
    // Scratch of Take, kept so that a pass allocates nothing once the lists stop growing.
    std::vector<const void*> shapes_;
    std::vector<float> widths_;
    std::vector<uint32_t> order_;
    std::vector<uint32_t> found_;
    // The cells: where each starts among the sorted boxes, band by band and column by column
    // from the lowest band and the leftmost left edge. The starts are kept as they were when
    // taken; moving boxes shift them a little, and a query steps from there to the exact place.
    std::vector<uint32_t> cellStart_;
    float firstBand_ = 0.0f, firstLeft_ = 0.0f, cellWidth_ = 1.0f;
    int32_t bands_ = 0, columns_ = 0;
    float widestHalf_ = 0.0f;      // the widest sorted box's half width
    float tallestHalf_ = 0.0f;     // the tallest sorted box's half height
    float bandHeight_ = 0.0f;      // zero: one band
    float asideHalf_ = 0.0f;       // half widths above this are kept aside
};

}  // namespace QEZ
