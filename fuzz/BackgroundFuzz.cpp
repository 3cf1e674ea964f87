// Arbitrary bytes as "Background.info": read, then every level it describes laid out and scrolled
// for a few seconds with tiles whose sizes come from their names, then cleared and written back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "FuzzSupport.h"
#include "Scene/BackgroundSystem.h"
#include "Utilities/XMLSerializer.h"

namespace {

// Plain objects with a transform; an image's width is a function of its name, and names that
// hash to 0 have no texture at all.
class NamedTiles : public QEZ::BackgroundTileSource {
public:
    float TextureWidth(const QEZ::BackgroundTile& d) override { return Width(d.image); }
    QEZ::GameObject* CreateTileObject(const QEZ::BackgroundTile& d, QZVec2* size) override {
        const float width = Width(d.image);
        if (width < 0.0f) return nullptr;
        auto* object = new QEZ::GameObject();
        object->AttachComp(new QEZ::TransformComp());
        *size = QZVec2(width, 100.0f);
        return object;
    }
    void DestroyTileObject(QEZ::GameObject* object) override { delete object; }

private:
    static float Width(const std::string& image) {
        const size_t h = std::hash<std::string>()(image) % 2049;
        return h == 0 ? -1.0f : static_cast<float>(h);
    }
};

constexpr int kFrames = 240;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = (fuzz_support::InstallQuietReporter(), fuzz_support::ScratchFile("Background.info"));
    static const std::string out = fuzz_support::ScratchFile("Background-out.info");
    if (!fuzz_support::WriteInput(path, data, size)) return 0;
    QEZ::BackgroundSystem system;
    system.SetTileSource(std::make_unique<NamedTiles>());
    system.speedFactor = 1.75f;
    system.LoadInfo(path.c_str());
    QEZ::FRC* frc = QEZ::FRC::Instance();
    for (int level = 1; level <= static_cast<int>(system.levels.size()) && level <= 4; ++level) {
        system.SetLevel(level);
        system.active = true;
        frc->levelTime = 0.0;
        for (int frame = 0; frame < kFrames && !system.stopped; ++frame) {
            system.Update();
            frc->levelTime += 1.0 / 60.0;
        }
        system.ClearTiles();
    }
    QEZ::XMLSerializer written(QEZ::ISerializer::eWrite);
    system.StreamWrite(&written);
    written.WriteToFile(out.c_str());
    return 0;
}
