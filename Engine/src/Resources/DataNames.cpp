/*
 * Builds the engine's list of look-ups and tells engine systems from component types. Uses makes
 * the vector on its first call and returns the same one afterwards, while IsSystem checks a user
 * against a fixed list that has to follow the systems named in the rows.
 */
#include "Resources/DataNames.h"

#include <cstring>

namespace DataNames {

namespace {

// The engine's own look-ups; the game's stand beside its components in its registry.
std::vector<Use> MakeUses() {
    // Two-value rows leave key and value null and inMainScene false, so these look-ups carry no
    // condition.
    return {
        {"QEZ::Graphics", kLineShader},
        {"QEZ::Graphics", kTextureMapShader},
        {"QEZ::Graphics", kBatchShader},
        {"QEZ::Graphics", kBatchPlainShader},
        {"QEZ::Graphics", kVertexColorShader},
        {"QEZ::Graphics", kLineFrag},
        {"QEZ::Graphics", kTextureMapFrag},
        {"QEZ::Graphics", kVertexColorFrag},
        {"QEZ::Graphics", kVertexTransformVert},
        {"QEZ::ResourceManager", kDefaultTexture},
        {"QEZ::ResourceManager", kDefaultArch},
        {"QEZ::ResourceManager", kPacificoFont},
        {"QEZ::ResourceManager", kPressSpaceToSkipTexture},
        {"QEZ::ResourceManager", kLevelSettingsObject},
        {"QEZ::QEZEngine", kScreenHalvernLevel},
        {"QEZ::FRC", kGameOverLevel},
        {"QEZ::FRC", kPauseLevel},
        {"QEZ::SceneManager", kLevelSettingsObject},
        {"QEZ::AudioManager", kVolumeObject},
        {"QEZ::Renderable", kQuadModel},
        {"QEZ::Renderable", kTextureMapShader},
    };
}

}  // namespace

bool IsSystem(const char* user) {
    // QEZ::Renderable has rows above but no entry here, so it counts as a component type.
    static const char* const kSystems[] = {"QEZ::QEZEngine", "QEZ::FRC",          "QEZ::ResourceManager",
                                           "QEZ::SceneManager", "QEZ::AudioManager", "QEZ::Graphics"};
    // Text is compared, not addresses, so user must not be null.
    for (const char* system : kSystems)
        if (std::strcmp(system, user) == 0) return true;
    return false;
}

const std::vector<Use>& Uses() {
    static const std::vector<Use> uses = MakeUses();
    return uses;
}

}  // namespace DataNames
