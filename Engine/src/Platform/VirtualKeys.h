#pragma once
#include <cstdint>

namespace platform {

// Virtual-key codes the platform layer itself needs.
constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkAlt = 18;
constexpr int kVkF10 = 121;

// The virtual-key code of an SDL key: by its keycode, and for letters and digits that the layout
// gives other symbols, by the key's position. 0 when the key has no code.
int VirtualKeyFromSdl(int32_t keycode, int scancode);

}  // namespace platform
