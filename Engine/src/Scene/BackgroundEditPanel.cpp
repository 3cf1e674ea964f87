/*
 * Draws the ImGui controls for the current level's background and saves the data of all levels.
 * Each live tile's size and offset sliders work on a copy, and ApplyTileEdit carries a change to
 * both the live tile and its definition, which is what Save writes out through StreamWrite.
 */
#include <imgui.h>

#include <cstdio>

#include "Scene/BackgroundSystem.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

// The background editor panel; hosted by the editor's background window.
void BackgroundSystem::Edit() {
    if (ImGui::Button("Save")) {
        XMLSerializer root(ISerializer::eWrite);
        StreamWrite(&root);
        root.WriteToFile(kInfoPath);
    }
    std::vector<BackgroundLayer>* layers = CurrentLayers();
    if (!layers) return;
    char label[32];
    for (size_t index = 0; index < layers->size(); ++index) {
        std::snprintf(label, sizeof label, "Layer_%d", static_cast<int>(index));
        if (!ImGui::TreeNode(label)) continue;
        BackgroundLayer& layer = (*layers)[index];
        for (size_t t = 0; t < layer.tiles.size(); ++t) {
            // Tiles can share an image name, so the index keeps their ImGui IDs apart. PopID has
            // to run whether or not the node is open.
            ImGui::PushID(static_cast<int>(t));
            if (ImGui::TreeNode(layer.tiles[t].image.c_str())) {
                // ApplyTileEdit still needs the old values to work out how far to shift things, so
                // the sliders must not write to the live tile.
                BackgroundTile edited = layer.tiles[t];
                bool changed = false;
                changed |= ImGui::DragFloat("xSize", &edited.xSize, 0.01f, 0.01f, 10.0f, "%.3f");
                changed |= ImGui::DragFloat("ySize", &edited.ySize, 0.01f, 0.01f, 10.0f, "%.3f");
                changed |= ImGui::DragFloat("xOffset", &edited.xOffset, 0.1f, -100000.0f, 100000.0f, "%.3f");
                changed |= ImGui::DragFloat("yOffset", &edited.yOffset, 0.1f, -100000.0f, 100000.0f, "%.3f");
                if (changed) ApplyTileEdit(layer, t, edited.xSize, edited.ySize, edited.xOffset, edited.yOffset);
                ImGui::TreePop();
            }
            ImGui::PopID();
        }
        ImGui::TreePop();
    }
}

}  // namespace QEZ
