#pragma once
#include <string>

namespace datacheck {

// Each reads one file the way the game does and returns why the game could not use it, or
// an empty text. Paths are as the game writes them, relative to the working directory.

// Decoded by the texture loader's decoder; the reason is worded as the game's box words it.
std::string CheckImage(const std::string& path);
// Opened by the game's mixer backend on the dummy audio driver.
std::string CheckSound(const std::string& path);
// Read by the game's font reader over the range the ".ttf" loader uses, without writing an atlas.
// The reader names a font it refuses in a box of its own.
std::string CheckFont(const std::string& path);

}  // namespace datacheck
