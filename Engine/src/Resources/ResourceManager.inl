#pragma once
// Template members of ResourceManager; included by ResourceManager.h only.
#include "Core/DebugError.h"
#include "Core/QEZFactory.h"

namespace QEZ {

template <class T>
Resource<T>* ResourceManager::MakeWrapper(const FilePath& path) {
    // Every wrapper kind is filed under the one key "QEZ::IResource"; the creator standing there
    // is swapped for this kind's when it makes another kind.
    Factory* factory = Factory::Instance();
    ICreator* standing = factory->GetCreator(IResource::TYPE.name);
    if (standing && !dynamic_cast<TCreator<Resource<T>>*>(standing)) factory->Register<Resource<T>>();
    Resource<T>* wrapper = factory->Create<Resource<T>>(path.FileName().c_str());
    if (!wrapper) return nullptr;
    wrapper->path = path;
    wrapper->writeTime = path.LastAccessTime();
    return wrapper;
}

template <class T>
Resource<T>* ResourceManager::Load(const char* path) {
    const bool exists = path && FileExists(path);
    DebugAssert(exists, __FILE__, __LINE__, "ResMan:File %s does not exist%s", path ? NativePath(path).c_str() : "",
                ListedIn().c_str());
    if (!exists) return nullptr;

    const FilePath filePath(path);
    if (IResource* registered = GetResource(filePath.FileName())) return dynamic_cast<Resource<T>*>(registered);

    const LoaderEntry* loader = FindLoader(filePath.extension);
    IBase* raw = loader && loader->load ? loader->load(filePath) : nullptr;
    DebugAssert(raw != nullptr || (loader && loader->reportsFailures), __FILE__, __LINE__, "ResMan:Error Loading %s",
                NativePath(path).c_str());
    if (!raw) return nullptr;

    Resource<T>* wrapper = MakeWrapper<T>(filePath);
    if (!wrapper) {
        delete raw;
        return nullptr;
    }
    wrapper->SetRaw(raw);
    AddResource(wrapper);
    return wrapper;
}

template <class T>
Resource<T>* ResourceManager::Declare(const FilePath& path) {
    const bool exists = FileExists(path.fullPath);
    DebugAssert(exists, __FILE__, __LINE__, "ResMan:File %s does not exist%s", path.OpenPath().c_str(),
                ListedIn().c_str());
    if (!exists) return nullptr;
    Resource<T>* wrapper = MakeWrapper<T>(path);
    if (wrapper) AddResource(wrapper);
    return wrapper;
}

}  // namespace QEZ
