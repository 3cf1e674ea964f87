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
// The sweep's bounds are widened by this share of the coordinates, so that rounding in the left
// edges never hides a box the exact test would accept.
constexpr float kSlack = 1e-5f;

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

float BroadPhase::Band(uint32_t entry) const {
    // Division and floor never reverse the order of two bottoms, so a query's band range holds
    // every band its candidates can be in.
    return bandHeight_ > 0.0f ? std::floor((box_[entry].y - box_[entry].halfHeight) / bandHeight_) : 0.0f;
}

void BroadPhase::Store(uint32_t at, uint32_t entry) {
    sorted_[at] = {Band(entry), box_[entry].x - box_[entry].halfWidth, box_[entry].x, box_[entry].y, box_[entry].halfWidth, box_[entry].halfHeight, entry};
    place_[entry] = at;
}

namespace {

uint32_t Bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Whether two vectors hold the same bits (NaN and signed zeros included).
uint32_t Differ(const QZVec2& a, const QZVec2& b) { return (Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)); }

}  // namespace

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

void BroadPhase::Arrange() {
    if (!classified_) Classify();
    arranged_ = true;
    const size_t count = box_.size();
    const bool same = reuseOrder_ && place_.size() == count;

    // The entries in the order of the last arrangement, where there was one.
    std::vector<uint32_t>& order = order_;
    order.clear();
    if (same) {
        for (const Sorted& s : sorted_) order.push_back(s.entry);
        for (uint32_t e = 0; e < count; ++e)
            if (place_[e] == kAside) order.push_back(e);
    } else {
        for (uint32_t e = 0; e < count; ++e) order.push_back(e);
    }
    sorted_.clear();
    place_.assign(count, kAside);
    widestHalf_ = 0.0f;
    tallestHalf_ = 0.0f;
    for (uint32_t e : order) {
        if (BelongsAside(e)) continue;
        widestHalf_ = std::max(widestHalf_, box_[e].halfWidth);
        tallestHalf_ = std::max(tallestHalf_, box_[e].halfHeight);
    }
    // Bands of four of the tallest half heights: a query mostly meets two of them.
    bandHeight_ = std::isfinite(tallestHalf_) ? tallestHalf_ * 4.0f : 0.0f;
    if (!std::isfinite(bandHeight_)) bandHeight_ = 0.0f;
    for (uint32_t e : order) {
        if (BelongsAside(e)) continue;
        sorted_.push_back({});
        Store(static_cast<uint32_t>(sorted_.size() - 1), e);
    }
    Sort(same);
    Index();
    // A query writes each box it scans; a band is scanned at most once.
    found_.resize(sorted_.size() + 1);
}

void BroadPhase::Sort(bool reuse) {
    const size_t n = sorted_.size();
    if (reuse) {
        // Bodies move little between passes: a few steps each, unless many changed places.
        size_t steps = 0;
        for (size_t i = 1; i < n && steps <= 8 * n; ++i) {
            const Sorted moving = sorted_[i];
            size_t at = i;
            for (; at > 0 && Before(moving, sorted_[at - 1].band, sorted_[at - 1].left); --at, ++steps)
                sorted_[at] = sorted_[at - 1];
            sorted_[at] = moving;
        }
        if (steps <= 8 * n) {
            for (uint32_t i = 0; i < n; ++i) place_[sorted_[i].entry] = i;
            return;
        }
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) { return Before(a, b.band, b.left); });
    for (uint32_t i = 0; i < n; ++i) place_[sorted_[i].entry] = i;
}

void BroadPhase::Index() {
    cellStart_.clear();
    bands_ = columns_ = 0;
    const size_t n = sorted_.size();
    if (!n) return;
    firstBand_ = sorted_.front().band;
    const float bands = sorted_.back().band - firstBand_ + 1.0f;
    // About four cells a box at most: beyond that a table costs more than it saves.
    const float cells = 4.0f * static_cast<float>(n) + 64.0f;
    if (!(bands >= 1.0f && bands <= cells)) return;
    float lowest = sorted_.front().left, highest = lowest;
    for (const Sorted& s : sorted_) {
        lowest = std::min(lowest, s.left);
        highest = std::max(highest, s.left);
    }
    const float span = highest - lowest;
    // Columns about as wide as a query reaches, as many as the table allows.
    const float wanted = std::max(2.0f * widestHalf_, span / 4096.0f);
    float columns = wanted > 0.0f ? std::floor(span / wanted) + 1.0f : 1.0f;
    columns = std::max(1.0f, std::min(columns, std::floor(cells / bands)));
    if (!std::isfinite(columns) || !std::isfinite(span)) return;
    bands_ = static_cast<int32_t>(bands);
    columns_ = static_cast<int32_t>(columns);
    firstLeft_ = lowest;
    cellWidth_ = span > 0.0f ? span / columns : 1.0f;
    cellStart_.resize(static_cast<size_t>(bands_) * columns_ + 1);
    uint32_t at = 0;
    for (int32_t b = 0; b < bands_; ++b) {
        const float band = firstBand_ + static_cast<float>(b);
        for (int32_t c = 0; c < columns_; ++c) {
            const float left = firstLeft_ + cellWidth_ * static_cast<float>(c);
            while (at < n && Before(sorted_[at], band, c == 0 ? -INFINITY : left)) ++at;
            cellStart_[static_cast<size_t>(b) * columns_ + c] = at;
        }
    }
    cellStart_.back() = static_cast<uint32_t>(n);
}

size_t BroadPhase::Start(float band, float left) const {
    const size_t n = sorted_.size();
    size_t at = 0;
    if (columns_ > 0) {
        const float b = band - firstBand_;
        if (b >= static_cast<float>(bands_)) {
            at = n;
        } else if (b >= 0.0f) {
            const float c = std::floor((left - firstLeft_) / cellWidth_);
            const int32_t column = c <= 0.0f ? 0 : c >= static_cast<float>(columns_ - 1) ? columns_ - 1 : static_cast<int32_t>(c);
            at = cellStart_[static_cast<size_t>(b) * columns_ + column];
        }
        at = std::min(at, n);
    } else {
        return static_cast<size_t>(std::lower_bound(sorted_.begin(), sorted_.end(), band,
                                                    [left](const Sorted& s, float value) { return Before(s, value, left); }) -
                                   sorted_.begin());
    }
    // The table is a starting point: boxes moved since it was taken may have shifted the start.
    while (at > 0 && !Before(sorted_[at - 1], band, left)) --at;
    while (at < n && Before(sorted_[at], band, left)) ++at;
    return at;
}

void BroadPhase::PutAside(uint32_t entry) {
    const uint32_t at = place_[entry];
    sorted_.erase(sorted_.begin() + at);
    for (uint32_t i = at; i < sorted_.size(); ++i) place_[sorted_[i].entry] = i;
    place_[entry] = kAside;
    moved_ = true;
    aside_.insert(std::lower_bound(aside_.begin(), aside_.end(), entry), entry);
}

void BroadPhase::Resort(uint32_t entry) {
    uint32_t at = place_[entry];
    const float band = Band(entry), left = box_[entry].x - box_[entry].halfWidth;
    const Sorted moved{band, left, 0.0f, 0.0f, 0.0f, 0.0f, entry};
    while (at > 0 && Before(moved, sorted_[at - 1].band, sorted_[at - 1].left)) {
        sorted_[at] = sorted_[at - 1];
        place_[sorted_[at].entry] = at;
        --at;
    }
    while (at + 1 < sorted_.size() && Before(sorted_[at + 1], band, left)) {
        sorted_[at] = sorted_[at + 1];
        place_[sorted_[at].entry] = at;
        ++at;
    }
    Store(at, entry);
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

void BroadPhase::QueryNear(const QZVec4& box, size_t firstCollider, const uint32_t* near, const uint32_t* nearEnd,
                           std::vector<uint32_t>& out) {
    out.clear();
    if (firstCollider + 1 >= first_.size()) return;
    const uint32_t firstEntry = first_[firstCollider];
    const float x = box.x, y = box.y, halfWidth = box.z * 0.5f, halfHeight = box.w * 0.5f;
    // Near lists of dynamic boxes hold only later colliders' boxes; a static query starts at 0.
    if (near != nearEnd && *near < firstEntry) near = std::lower_bound(near, nearEnd, firstEntry);
    const size_t listed = static_cast<size_t>(nearEnd - near);
    if (found_.size() <= listed) found_.resize(listed + 1);
    uint32_t* const found = found_.data();
    size_t count = 0;
    for (const uint32_t* it = near; it != nearEnd; ++it) {
        found[count] = *it;
        count += Overlaps(*it, x, y, halfWidth, halfHeight);
    }
    out.assign(found, found + count);
    if (!aside_.empty()) AddAside(x, y, halfWidth, halfHeight, firstEntry, out);
}

size_t BroadPhase::Scan(float x, float y, float halfWidth, float halfHeight, uint32_t firstEntry) const {
    // A sorted box that overlaps has its left edge in (x - halfWidth - 2 widest, x + halfWidth).
    const float reach = halfWidth + 2.0f * widestHalf_;
    const float slack = kSlack * (std::fabs(x) + reach) + 1e-30f;
    const float from = x - reach - slack, to = x + halfWidth + slack;
    const float reachY = halfHeight + 2.0f * tallestHalf_;
    const float slackY = kSlack * (std::fabs(y) + reachY) + 1e-30f;
    const float below = y - reachY - slackY, above = y + halfHeight + slackY;
    // Written without branches: whether a box overlaps is a coin toss the processor cannot
    // guess, so every scanned box is written and only the ones that overlap are counted.
    uint32_t* const found = found_.data();
    size_t count = 0;
    auto test = [&](const Sorted& s) {
        found[count] = s.entry;
        count += (s.entry >= firstEntry) & (std::fabs(s.x - x) < s.halfWidth + halfWidth) &
                 (std::fabs(s.y - y) < s.halfHeight + halfHeight);
    };
    if (!(from <= to && below <= above)) return 0;  // a NaN box meets nothing
    float firstBand = 0.0f, lastBand = 0.0f;
    if (bandHeight_ > 0.0f) {
        firstBand = std::floor(below / bandHeight_);
        lastBand = std::floor(above / bandHeight_);
    }
    if (lastBand - firstBand <= 8.0f && std::fabs(firstBand) < 1e6f && std::fabs(lastBand) < 1e6f) {
        for (float band = firstBand; band <= lastBand; band += 1.0f)
            for (auto it = sorted_.begin() + Start(band, from); it != sorted_.end() && it->band == band && it->left <= to; ++it)
                test(*it);
    } else {
        // A box reaching over many bands: every sorted box.
        for (const Sorted& s : sorted_) test(s);
    }
    return count;
}

void BroadPhase::AddAside(float x, float y, float halfWidth, float halfHeight, uint32_t firstEntry,
                          std::vector<uint32_t>& out) const {
    if (aside_.empty()) return;
    const size_t sorted = out.size();
    for (auto it = std::lower_bound(aside_.begin(), aside_.end(), firstEntry); it != aside_.end(); ++it)
        if (Overlaps(*it, x, y, halfWidth, halfHeight)) out.push_back(*it);
    if (sorted && out.size() > sorted) std::inplace_merge(out.begin(), out.begin() + sorted, out.end());
}

void BroadPhase::Query(const QZVec4& box, size_t firstCollider, std::vector<uint32_t>& out) {
    out.clear();
    if (firstCollider + 1 >= first_.size()) return;
    const uint32_t firstEntry = first_[firstCollider];
    if (!arranged_) Arrange();
    const float x = box.x, y = box.y, halfWidth = box.z * 0.5f, halfHeight = box.w * 0.5f;
    const size_t count = Scan(x, y, halfWidth, halfHeight, firstEntry);
    out.assign(found_.begin(), found_.begin() + static_cast<long>(count));
    if (!std::is_sorted(out.begin(), out.end())) std::sort(out.begin(), out.end());
    if (!aside_.empty()) AddAside(x, y, halfWidth, halfHeight, firstEntry, out);
}

}  // namespace QEZ
