#pragma once

namespace e2e {

// The game's main up to its frame loop, then the loop's own start, with the frame cap off so
// that a test steps frames as fast as they draw. With the editor, as "gloomveil --editor".
void BootEngine(bool withEditor = false);
// As at exit, but the scenes' objects are deleted too, so that leak checks see only real leaks.
void ShutdownEngine();

}  // namespace e2e
