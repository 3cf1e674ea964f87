#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "QZMath.h"

class ColliderComp;
struct ColliderShape;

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
    // Every box again where it changed, after code that may have changed anything ran. False
    // when a collider's shapes changed in number: the boxes must then be taken again.
    bool Resync(const std::vector<ColliderComp*>& colliders);
    // The entries of colliders from `firstCollider` on whose box strictly overlaps `box`
    // (touching edges do not count), in list and shape order.
    void Query(const QZVec4& box, size_t firstCollider, std::vector<uint32_t>& out);

    uint32_t Collider(uint32_t entry) const { return collider_[entry]; }
    // Whether boxes kept aside (tested one by one, in no near list) may answer a query.
    bool HasAside() const { return !aside_.empty(); }
    // The entry's box as last taken: (centre x, centre y, width, height).
    QZVec4 WorldBox(uint32_t entry) const {
        const Box& b = box_[entry];
        return {b.x, b.y, b.halfWidth * 2.0f, b.halfHeight * 2.0f};
    }
    uint32_t Shape(uint32_t entry) const { return shape_[entry]; }
    size_t Entries() const { return box_.size(); }
    // The entry of a collider's shape as taken, or kNone.
    static constexpr uint32_t kNone = UINT32_MAX;
    uint32_t Entry(size_t collider, size_t shape) const {
        if (collider + 1 >= first_.size()) return kNone;
        const size_t entry = first_[collider] + shape;
        return entry < first_[collider + 1] ? static_cast<uint32_t>(entry) : kNone;
    }

    // Near lists: bodies move little between passes, so each box is given room around where it
    // is now, and a box's near list (NearLists) holds the boxes whose rooms meet its own. While
    // every box stays in its room, a query need only look at its near list.
    // Gives every box `room` on each side of where it is now.
    void Anchor(float room);
    // Whether some box left its room, its shapes changed or it went aside since Anchor.
    bool Moved() const { return moved_; }
    // Whether `box` lies in the room of `entry`.
    bool InRoom(uint32_t entry, const QZVec4& box) const {
        if (entry >= rooms_.size()) return false;
        const float halfWidth = box.z * 0.5f, halfHeight = box.w * 0.5f;
        const Room& r = rooms_[entry];
        // Written so that NaN anywhere is out of the room.
        return box.x - halfWidth >= r.left && box.x + halfWidth <= r.right && box.y - halfHeight >= r.bottom &&
               box.y + halfHeight <= r.top;
    }
    // As Query, for a box in its room, looking only at its near list.
    void QueryNear(const QZVec4& box, size_t firstCollider, const uint32_t* near, const uint32_t* nearEnd,
                   std::vector<uint32_t>& out);
    // Half of the nine-tenths mark of the half widths and heights, a room that most boxes keep
    // for several passes.
    float TypicalRoom() const { return typicalHalf_ * 0.5f; }

private:
    friend class NearLists;
    static constexpr uint32_t kAside = UINT32_MAX;

    // The aside boxes for the boxes as taken, and a typical room.
    void Classify();

    // Every per-entry list at this length.
    void Resize(size_t count);
    void Set(uint32_t entry, const QZVec4& box);
    // The shape's world box, taken again only when what places a box changed.
    QZVec4 BoxOf(const ColliderShape& shape, uint32_t entry, bool sameShape);
    // A box that changed: stored, its room checked and its sorted place kept up.
    void Update(uint32_t entry, const QZVec4& box);
    // The aside boxes, the bands and the sorted boxes for the boxes as taken.
    void Arrange();
    // Writes the sorted boxes that overlap the box into found_ and counts them.
    size_t Scan(float x, float y, float halfWidth, float halfHeight, uint32_t firstEntry) const;
    // Adds the aside boxes that overlap, keeping `out` in number order.
    void AddAside(float x, float y, float halfWidth, float halfHeight, uint32_t firstEntry, std::vector<uint32_t>& out) const;
    bool BelongsAside(uint32_t entry) const;
    void PutAside(uint32_t entry);
    // Moves a sorted entry to where its new left edge belongs.
    void Resort(uint32_t entry);
    bool Overlaps(uint32_t entry, float x, float y, float halfWidth, float halfHeight) const {
        const float dx = box_[entry].x - x, dy = box_[entry].y - y;
        return (dx < 0.0f ? -dx : dx) < box_[entry].halfWidth + halfWidth &&
               (dy < 0.0f ? -dy : dy) < box_[entry].halfHeight + halfHeight;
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

    // Per entry: centre and half extents, collider and shape.
    struct Box {
        float x, y, halfWidth, halfHeight;
    };
    std::vector<Box> box_;
    std::vector<uint32_t> collider_, shape_;
    std::vector<uint32_t> first_;  // first entry of each collider, and one past the last
    // The sorted boxes, and each entry's place among them (or kAside).
    std::vector<Sorted> sorted_;
    std::vector<uint32_t> place_;
    // Which shapes the entries stood for in the last pass: when they are the same again, the
    // last order is the starting point of the sort.
    std::vector<const void*> lastShapes_;
    // What a box shape's world box was made from when last taken, and the box.
    struct BoxBasis {
        QZVec2 translation, scale, relativePosition, relativeScale;
        float rotation, relativeRotation;
        QZVec4 box;
    };
    std::vector<BoxBasis> boxBasis_;
    std::vector<uint32_t> aside_;  // in number order
    // Scratch, kept so that a pass allocates nothing once the lists stop growing.
    std::vector<float> widths_;
    std::vector<uint32_t> order_;
    mutable std::vector<uint32_t> found_;
    // Where each box was anchored, its room, and the boxes aside then.
    std::vector<Box> anchor_;
    // Each room's edges, as InRoom compares them.
    struct Room {
        float left, right, bottom, top;
    };
    std::vector<Room> rooms_;
    std::vector<uint32_t> anchoredAside_;
    float room_ = 0.0f;
    bool moved_ = true;
    bool arranged_ = false;
    bool classified_ = false;
    bool reuseOrder_ = false;  // the entries stand for the shapes they stood for when last arranged
    float typicalHalf_ = 0.0f;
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
