// Arbitrary bytes as a scene file and as an archetype, with every type the game registers: each
// object is read component by component, cloned, written and read back, then deleted.
#include <cstdint>
#include <string>

#include "Components/GameRegistry.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZEngine.h"
#include "Core/QEZFactory.h"
#include "FuzzSupport.h"
#include "Utilities/XMLSerializer.h"

namespace {

// What Scene::StreamRead does for each "Object", without the scene's deferred destruction.
void ReadObjects(const std::string& path, const std::string& out) {
    QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
    if (!root.LoadFile(path.c_str())) return;
    for (QEZ::ISerializer* node = root.FirstChild("Object"); node; node = node->NextSibling("Object")) {
        auto* object = QEZ::Factory::Instance()->Create<QEZ::GameObject>(nullptr);
        if (!object) return;
        object->StreamRead(node);
        if (QEZ::GameObject* copy = object->Clone()) {
            QEZ::SaveObjectToFile(copy, out.c_str());
            delete copy;
            QEZ::GameObject again;
            QEZ::LoadObjectFromFile(&again, out.c_str());
        }
        delete object;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = (fuzz_support::InstallQuietReporter(), GameRegistry::Install(), QEZ::QEZEngine::RegisterTypesWithoutSystems(),
                                     fuzz_support::ScratchFile("scene.scene"));
    static const std::string out = fuzz_support::ScratchFile("object.arch");
    if (!fuzz_support::WriteInput(path, data, size)) return 0;
    ReadObjects(path, out);
    Archetype archetype;
    archetype.Load(path);
    return 0;
}
