/*
 * Wraps an asset in a named resource, puts it in the manager's map and notes the name in a list
 * private to this file. RemoveRegisteredAssets later walks that list to take the same entries out
 * of the manager. Both functions work on the manager's maps directly and delete the wrapper
 * themselves.
 */
#include "Support/RegisteredAssets.h"

#include <vector>

#include "Components/Others/Animation.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "QEZFont/QEZFont.h"
#include "Resources/ResourceManager.h"

namespace testing_support {

namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

template <class T>
QEZ::Resource<T>* RegisterAsset(const std::string& name, T* asset) {
    auto* wrapper = new QEZ::Resource<T>();
    wrapper->SetName(name);
    // A null asset still gets a registered wrapper, just without a name of its own.
    if (asset) asset->SetName(name);
    wrapper->SetRaw(asset);
    QEZ::ResourceManager* manager = QEZ::ResourceManager::Instance();
    auto found = manager->resources.find(name);
    if (found != manager->resources.end()) {
        // The name leaves defaults too, so no entry there outlives the deleted wrapper.
        manager->defaults.erase(name);
        delete found->second;
        manager->resources.erase(found);
    }
    manager->resources[name] = wrapper;
    // A name registered twice is listed twice; on removal the second look-up finds nothing and is
    // skipped.
    Names().push_back(name);
    return wrapper;
}

// The template body is in this source file, so an asset type without an instantiation here fails
// to link.
template QEZ::Resource<QEZ::Texture>* RegisterAsset(const std::string&, QEZ::Texture*);
template QEZ::Resource<QEZ::Model>* RegisterAsset(const std::string&, QEZ::Model*);
template QEZ::Resource<QEZ::Shader>* RegisterAsset(const std::string&, QEZ::Shader*);
template QEZ::Resource<QEZ::ShaderProgram>* RegisterAsset(const std::string&, QEZ::ShaderProgram*);
template QEZ::Resource<QEZ::Animation>* RegisterAsset(const std::string&, QEZ::Animation*);
template QEZ::Resource<FontInfo>* RegisterAsset(const std::string&, FontInfo*);

void RemoveRegisteredAssets() {
    QEZ::ResourceManager* manager = QEZ::ResourceManager::Instance();
    for (const std::string& name : Names()) {
        auto found = manager->resources.find(name);
        if (found == manager->resources.end()) continue;
        manager->defaults.erase(name);
        delete found->second;
        manager->resources.erase(found);
    }
    Names().clear();
}

}  // namespace testing_support
