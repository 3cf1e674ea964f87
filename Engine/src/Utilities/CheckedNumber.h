#pragma once
#include <cfloat>

#include "QZMath.h"

namespace QEZ {

class ISerializer;

// The values a number read from data may take: always finite, and within [low, high]
// (above low, not at it, when lowOpen).
struct NumberRange {
    float low = -FLT_MAX;
    float high = FLT_MAX;
    bool lowOpen = false;

    bool Holds(float value) const;
};

constexpr NumberRange kAnyFinite{};
constexpr NumberRange kNotNegative{0.0f, FLT_MAX, false};
constexpr NumberRange kAboveZero{0.0f, FLT_MAX, true};
constexpr NumberRange kFraction{0.0f, 1.0f, false};
// Speeds in units a second: the screen is 1920 units wide, so a million crosses it hundreds of
// times in one frame; anything faster is a typing error, not a tuning.
constexpr NumberRange kSpeed{-1.0e6f, 1.0e6f, false};

// True when value lies in range. Otherwise one error box names the file and line the node was
// read from, the key (with the nodes above it) and the value, and false is returned so that the
// caller keeps its default.
bool CheckNumber(ISerializer* node, const char* key, float value, const NumberRange& range);

// The serializer's box for a value whose text is not the number wanted ("a number", "a whole
// number"): file, line, key and text, like CheckNumber's. The reader keeps its default.
void ReportUnreadNumber(ISerializer* node, const char* key, const char* text, const char* wanted);


// Reads key like ISerializer::ReadFloat, but a value outside range is reported and *out kept.
// An absent key keeps *out without a message. False only for a rejected value.
bool ReadNumber(ISerializer* node, const char* key, float* out, const NumberRange& range);
// Both coordinates must lie in range; otherwise the whole vector is kept.
bool ReadNumber(ISerializer* node, const char* key, QZVec2* out, const NumberRange& range);
// A count that drives a loop or an allocation: a whole number from 0 to most, else reported like
// ReadNumber's values with *out kept.
bool ReadCount(ISerializer* node, const char* key, int* out, int most);

}  // namespace QEZ
