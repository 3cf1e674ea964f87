// Arbitrary bytes as an ".anim" file: read, written and read back, then played on an object for
// a few seconds.
#include <cstdint>
#include <string>

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "FuzzSupport.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/FilePath.h"
#include "Resources/Resource.h"
#include "Utilities/XMLSerializer.h"

namespace {

// Runs once per process. The fixed frame time of 1/60 second keeps playback independent of the
// real clock, so an input behaves the same when it is replayed.
void SetUp() {
    fuzz_support::InstallQuietReporter();
    QEZ::Factory::Instance()->Register<QEZ::Animation>();
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma operator runs SetUp before the path is made, and the static makes both happen on
    // the first input only.
    static const std::string path = (SetUp(), fuzz_support::ScratchFile("fuzz.anim"));
    static const std::string out = fuzz_support::ScratchFile("fuzz-out.anim");
    if (!fuzz_support::WriteInput(path, data, size)) return 0;
    auto* animation = static_cast<QEZ::Animation*>(QEZ::Animation::LoadFromFile(FilePath(path.c_str())));
    if (!animation) return 0;
    // Saved before playing, so the file holds the animation as it was read.
    QEZ::SaveObjectToFile(animation, out.c_str());
    QEZ::Animation again;
    QEZ::LoadObjectFromFile(&again, out.c_str());

    // Declared before the object because locals are destroyed in reverse order: the object goes
    // first, and the animation it plays outlives it.
    QEZ::Resource<QEZ::Animation> resource;
    resource.name = "fuzz.anim";
    resource.raw = animation;  // deleted with the wrapper
    QEZ::GameObject object;
    object.AttachComp(new QEZ::Renderable());
    auto* player = new QEZ::AnimComp();
    object.AttachComp(player);
    player->SetAnim(&resource);
    // 120 updates at 1/60 second make two seconds of play.
    for (int frame = 0; frame < 120; ++frame) player->Update();
    return 0;
}
