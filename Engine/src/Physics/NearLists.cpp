#include "Physics/NearLists.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Physics/BroadPhase.h"

namespace QEZ {

void NearLists::Make(const BroadPhase& dynamicBoxes, const BroadPhase& staticBoxes) {
    // One sweep over both lists' rooms, on x, finds every pair whose rooms meet. The rooms are
    // widened a little, so that rounding never drops a box that a query in the rooms would find.
    spans_.clear();
    const auto add = [this](const BroadPhase& boxes, uint32_t entry, uint32_t id) {
        const BroadPhase::Box& a = boxes.anchor_[entry];
        const float slack = 1e-4f * (std::fabs(a.x) + std::fabs(a.y) + a.halfWidth + a.halfHeight + 2.0f * boxes.room_) + 1e-30f;
        const float halfWidth = a.halfWidth + boxes.room_ + slack, halfHeight = a.halfHeight + boxes.room_ + slack;
        Span span{a.x - halfWidth, a.x + halfWidth, a.y - halfHeight, a.y + halfHeight, id};
        // A box without bounds (or NaN) may meet anything.
        if (!std::isfinite(span.left) || !std::isfinite(span.right) || !std::isfinite(span.bottom) ||
            !std::isfinite(span.top))
            span = {-INFINITY, INFINITY, -INFINITY, INFINITY, id};
        spans_.push_back(span);
    };
    const uint32_t dynamicCount = static_cast<uint32_t>(dynamicBoxes.anchor_.size());
    const uint32_t staticCount = static_cast<uint32_t>(staticBoxes.anchor_.size());
    asideDynamic_.assign(dynamicCount, 0);
    for (uint32_t e : dynamicBoxes.aside_) asideDynamic_[e] = 1;
    asideStatic_.assign(staticCount, 0);
    for (uint32_t e : staticBoxes.aside_) asideStatic_[e] = 1;
    // Boxes aside are no one's near boxes: every query tests them on its own.
    for (uint32_t e = 0; e < dynamicCount; ++e) add(dynamicBoxes, e, e);
    for (uint32_t e = 0; e < staticCount; ++e)
        if (!asideStatic_[e]) add(staticBoxes, e, e | kStaticBit);

    // Bands of height: each span is swept with the spans of the bands it reaches, and a pair is
    // taken only in the band of the higher of the two bottoms, which both reach. While the same
    // boxes take part, the bands and the order of the last sweep serve again: boxes move little
    // between sweeps, so their keys are nearly in order already.
    ids_.clear();
    for (const Span& span : spans_) ids_.push_back(span.id);
    const bool reuse = !keys_.empty() && ids_ == lastIds_;
    if (!reuse) {
        float lowest = INFINITY, highest = -INFINITY, heights = 0.0f;
        size_t bounded = 0;
        for (const Span& span : spans_) {
            if (!std::isfinite(span.bottom) || !std::isfinite(span.top)) continue;
            lowest = std::min(lowest, span.bottom);
            highest = std::max(highest, span.top);
            heights += span.top - span.bottom;
            ++bounded;
        }
        float bandHeight = bounded ? 2.0f * heights / static_cast<float>(bounded) : 0.0f;
        bandHeight = std::max(bandHeight, (highest - lowest) / 255.0f);
        banded_ = bounded && std::isfinite(bandHeight) && bandHeight > 0.0f && std::isfinite(highest - lowest);
        bands_ = banded_ ? static_cast<int32_t>(std::min(255.0f, std::floor((highest - lowest) / bandHeight)) + 1) : 1;
        lowest_ = lowest;
        bandHeight_ = bandHeight;
    }
    // Any band of y that never decreases as y grows will do: both spans of a pair use it.
    const float perBand = banded_ ? 1.0f / bandHeight_ : 0.0f;
    const auto band = [this, perBand](float y) {
        if (!banded_ || !(y > lowest_)) return 0;
        const float b = (y - lowest_) * perBand;
        return b >= static_cast<float>(bands_ - 1) ? bands_ - 1 : static_cast<int32_t>(b);
    };
    // Sort keys: band, then left edge (as ordered bits), then the span's place.
    const auto key = [this](int32_t band, uint32_t i) {
        uint32_t bits;
        std::memcpy(&bits, &spans_[i].left, sizeof bits);
        bits = bits & 0x80000000u ? ~bits : bits | 0x80000000u;
        return static_cast<uint64_t>(band) << 56 | static_cast<uint64_t>(bits) << 24 | i;
    };
    const uint32_t count = static_cast<uint32_t>(spans_.size());
    newFrom_.resize(count);
    newTo_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        newFrom_[i] = band(spans_[i].bottom);
        newTo_[i] = band(spans_[i].top);
    }
    std::vector<uint64_t>& keys = scratchKeys_;
    keys.clear();
    if (reuse) {
        for (const uint64_t k : keys_) {
            const uint32_t i = static_cast<uint32_t>(k & 0xffffffu);
            const int32_t b = static_cast<int32_t>(k >> 56);
            if (b >= newFrom_[i] && b <= newTo_[i]) keys.push_back(key(b, i));
        }
        // The kept keys by insertion, unless many changed places; the few keys of bands a span
        // newly reaches are sorted on their own and merged in, since each may belong anywhere.
        size_t steps = 0;
        for (size_t i = 1; i < keys.size() && steps <= 8 * keys.size(); ++i) {
            const uint64_t moving = keys[i];
            size_t at = i;
            for (; at > 0 && moving < keys[at - 1]; --at, ++steps) keys[at] = keys[at - 1];
            keys[at] = moving;
        }
        if (steps > 8 * keys.size()) std::sort(keys.begin(), keys.end());
        const size_t kept = keys.size();
        for (uint32_t i = 0; i < count; ++i)
            for (int32_t b = newFrom_[i]; b <= newTo_[i]; ++b)
                if (b < fromBand_[i] || b > toBand_[i]) keys.push_back(key(b, i));
        std::sort(keys.begin() + static_cast<long>(kept), keys.end());
        std::inplace_merge(keys.begin(), keys.begin() + static_cast<long>(kept), keys.end());
    } else {
        for (uint32_t i = 0; i < count; ++i)
            for (int32_t b = newFrom_[i]; b <= newTo_[i]; ++b) keys.push_back(key(b, i));
        std::sort(keys.begin(), keys.end());
    }
    keys_.swap(keys);
    lastIds_.swap(ids_);
    fromBand_.swap(newFrom_);
    toBand_.swap(newTo_);
    swept_.resize(keys_.size());
    for (size_t k = 0; k < keys_.size(); ++k) swept_[k] = spans_[keys_[k] & 0xffffffu];

    pairs_[0].clear();
    pairs_[1].clear();
    const auto pair = [&](uint32_t p, uint32_t q) {
        if ((p & q) & kStaticBit) return;
        if (p & kStaticBit) std::swap(p, q);
        if (q & kStaticBit) {
            pairs_[1].push_back(static_cast<uint64_t>(p) << 32 | (q & ~kStaticBit));
            return;
        }
        // A shape meets only the dynamic shapes of later colliders.
        const uint32_t cp = dynamicBoxes.collider_[p], cq = dynamicBoxes.collider_[q];
        if (cp == cq) return;
        if (cq < cp) std::swap(p, q);
        if (!asideDynamic_[q]) pairs_[0].push_back(static_cast<uint64_t>(p) << 32 | q);
    };
    const size_t n = swept_.size();
    for (size_t i = 0; i < n; ++i) {
        const Span& a = swept_[i];
        const int32_t own = static_cast<int32_t>(keys_[i] >> 56);
        for (size_t j = i + 1; j < n && (keys_[j] >> 56) == static_cast<uint64_t>(own) && swept_[j].left <= a.right; ++j) {
            const Span& b = swept_[j];
            if (b.bottom <= a.top && a.bottom <= b.top && band(std::max(a.bottom, b.bottom)) == own) pair(a.id, b.id);
        }
    }

    // Each entry's list in entry order: bucketed by entry, then each small list sorted.
    for (int k = 0; k < 2; ++k) {
        const std::vector<uint64_t>& pairs = pairs_[k];
        Lists& lists = k == 0 ? dynamic : statics;
        lists.start.assign(dynamicCount + 1, 0);
        for (const uint64_t p : pairs) ++lists.start[(p >> 32) + 1];
        for (uint32_t e = 0; e < dynamicCount; ++e) lists.start[e + 1] += lists.start[e];
        lists.items.resize(pairs.size());
        fill_.assign(lists.start.begin(), lists.start.end() - 1);
        for (const uint64_t p : pairs) lists.items[fill_[p >> 32]++] = static_cast<uint32_t>(p);
        for (uint32_t e = 0; e < dynamicCount; ++e)
            if (lists.start[e + 1] - lists.start[e] > 1)
                std::sort(lists.items.begin() + lists.start[e], lists.items.begin() + lists.start[e + 1]);
    }
    busy.clear();
    for (uint32_t e = 0; e < dynamicCount; ++e) {
        const bool near = dynamic.start[e + 1] > dynamic.start[e] || statics.start[e + 1] > statics.start[e];
        const uint32_t collider = dynamicBoxes.collider_[e];
        if (near && (busy.empty() || busy.back() != collider)) busy.push_back(collider);
    }
}

}  // namespace QEZ
