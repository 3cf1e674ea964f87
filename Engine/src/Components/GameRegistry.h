#pragma once
#include <string>
#include <vector>

#include "Resources/DataNames.h"

// The game layer's one registration point: its components in registration order, each with the
// data names it looks up, and the loaders of the game's own file kinds. Adding a kind of enemy is
// its two files and one row here.
class GameRegistry {
public:
    // A name a component looks up in data/, only while its field `key` holds `value` when a key
    // is given; `inMainScene` for an object looked up in the game's main scene from another one.
    struct NameUse {
        const char* name;
        const char* key = nullptr;
        const char* value = nullptr;
        bool inMainScene = false;
    };

    struct Row {
        std::string typeName;  // the type record's name
        void (*registerType)() = nullptr;  // null for a base that is never made by name
        void (*unregisterType)() = nullptr;
        std::vector<NameUse> uses;
    };

    // Fills the engine's game seam; call once before the engine starts.
    static void Install();

    static const std::vector<Row>& Rows();
    // Rows whose type is made by name, in registration order.
    static size_t RegisteredCount();
    static void RegisterComponents();
    static void UnregisterComponents();

    // Every look-up of a data name, the engine's and the game's: what the data checker reads.
    static const std::vector<DataNames::Use>& AllUses();
};
