#pragma once
#include <cstdio>

#include "Utilities/ISerializer.h"

namespace QEZ {

// Calls read for the children named format % 0, 1, 2, ... up to the first index missing
// ("Upgrade_0", "Upgrade_1", ...).
template <class Read>
void ForEachIndexed(ISerializer* parent, const char* format, Read read) {
    if (!parent) return;
    char name[32];
    for (int i = 0;; ++i) {
        std::snprintf(name, sizeof name, format, i);
        ISerializer* child = parent->FirstChild(name);
        if (!child) return;
        read(child);
    }
}

}  // namespace QEZ
