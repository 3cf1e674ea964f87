#pragma once
#include <vector>

#include "Utilities/ISerializer.h"

namespace QEZ {

// What the engine needs of a flip-book asset (the game's animations): its frames in order. The
// background system reads a tile's first frame through it.
class FrameSequence {
public:
    virtual ~FrameSequence() = default;
    virtual const std::vector<AnimFrame>& Frames() const = 0;
};

}  // namespace QEZ
