/*
 * Feeds pairs of SDL keycode and scancode to platform::VirtualKeyFromSdl and compares the results
 * with the Windows virtual-key codes. A table covers letters, digits, function, keypad, navigation
 * and modifier keys, keys of other layouts, and keys that have no code.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/VirtualKeys.h"

namespace {

TEST(VirtualKeys, SdlKeysMapToVirtualKeyCodes) {
    // The keycode follows the user's layout and the scancode the place on the keyboard, so both
    // are passed. Keycode 0x00E9 on the place of the 2 key has no code of its own here and falls
    // back to 50, the code of the digit 2. Left and right Shift, Ctrl and Alt share one code for
    // each pair, and both Enter keys give 13, while the two GUI keys stay apart as 91 and 92.
    const struct {
        SDL_Keycode key;
        SDL_Scancode scancode;
        // 0 stands for a key without a code.
        int vk;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 65},           {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_0, SDL_SCANCODE_0, 48},           {SDLK_9, SDL_SCANCODE_9, 57},
        {SDLK_F1, SDL_SCANCODE_F1, 112},        {SDLK_F4, SDL_SCANCODE_F4, 115},
        {SDLK_F10, SDL_SCANCODE_F10, 121},      {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27}, {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13}, {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46}, {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},         {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},     {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16}, {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},   {SDLK_LALT, SDL_SCANCODE_LALT, 18},
        {SDLK_RALT, SDL_SCANCODE_RALT, 18},     {SDLK_LGUI, SDL_SCANCODE_LGUI, 91},
        {SDLK_RGUI, SDL_SCANCODE_RGUI, 92},     {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190}, {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},    {SDLK_HOME, SDL_SCANCODE_HOME, 36},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34}, {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
        // A layout that puts other symbols on the letter and digit keys still gives their codes.
        {0x0444, SDL_SCANCODE_A, 65},           {0x00E9, SDL_SCANCODE_2, 50},
        // Keys without a code.
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0}, {SDLK_MODE, SDL_SCANCODE_MODE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::VirtualKeyFromSdl(c.key, c.scancode), c.vk) << SDL_GetKeyName(c.key) << " (" << c.key << ")";
}

}  // namespace
