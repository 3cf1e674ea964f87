#pragma once
#include <cstdint>
#include <vector>

namespace QEZ {

class BroadPhase;

// Every dynamic entry's near lists: the dynamic boxes of later colliders and the static boxes
// whose rooms meet its own, in entry order; boxes aside are in none. Both broad phases must have
// been anchored since they last took their boxes.
class NearLists {
public:
    void Make(const BroadPhase& dynamics, const BroadPhase& statics);

    struct Lists {
        std::vector<uint32_t> items;
        std::vector<uint32_t> start;  // where each entry's list starts, and one past the last
    };
    Lists dynamic, statics;
    // The dynamic colliders, in list order, with some shape whose lists are not empty.
    std::vector<uint32_t> busy;

private:
    static constexpr uint32_t kStaticBit = 1u << 31;
    struct Span {
        float left, right, bottom, top;
        uint32_t id;  // a dynamic entry, or a static one with kStaticBit
    };
    std::vector<Span> spans_, swept_;
    // The sweep's sort keys (band, left edge, span) in order, and what they were made for: the
    // spans' ids and each span's bands.
    std::vector<uint64_t> keys_, scratchKeys_;
    std::vector<uint32_t> ids_, lastIds_;
    std::vector<int32_t> fromBand_, toBand_, newFrom_, newTo_;
    float lowest_ = 0.0f, bandHeight_ = 0.0f;
    int32_t bands_ = 1;
    bool banded_ = false;
    std::vector<uint32_t> fill_;
    std::vector<uint64_t> pairs_[2];  // (dynamic entry, near entry) among dynamic and static boxes
    std::vector<uint8_t> asideDynamic_, asideStatic_;
};

}  // namespace QEZ
