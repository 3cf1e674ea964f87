#pragma once
// GLOOM_SANITIZED is defined in builds with the address sanitizer, where whole-game runs of many
// thousands of frames are too slow for the suite.
#if defined(__SANITIZE_ADDRESS__)
#define GLOOM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOOM_SANITIZED 1
#endif
#endif
