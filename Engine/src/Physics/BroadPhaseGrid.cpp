#include "Physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The broad phase's sorted boxes (by band of height, then left edge), the cells that index them
// and the queries that scan them.

namespace QEZ {

namespace {

// The sweep's bounds are widened by this share of the coordinates, so that rounding in the left
// edges never hides a box the exact test would accept.
constexpr float kSlack = 1e-5f;

}  // namespace

float BroadPhase::Band(uint32_t entry) const {
    // Division and floor never reverse the order of two bottoms, so a query's band range holds
    // every band its candidates can be in.
    return bandHeight_ > 0.0f ? std::floor((box_[entry].y - box_[entry].halfHeight) / bandHeight_) : 0.0f;
}

void BroadPhase::Store(uint32_t at, uint32_t entry) {
    sorted_[at] = {Band(entry), box_[entry].x - box_[entry].halfWidth, box_[entry].x, box_[entry].y, box_[entry].halfWidth, box_[entry].halfHeight, entry};
    place_[entry] = at;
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
