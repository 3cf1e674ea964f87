/*
 * Lets the engine start and update its systems through one interface, and supplies the singleton
 * code that each system would otherwise repeat. QEZ_SYSTEM_DECL goes inside the class and
 * QEZ_SYSTEM_DEF in a source file. The default phases do nothing and report success, so a system
 * overrides just the ones it needs.
 */
#pragma once
#include "Core/IBase.h"

namespace QEZ {

// Base of the engine's systems: lazily created singletons with two start-up phases.
class ISystem : public IBase {
    QEZ_TYPE_DECL()
public:
    virtual void Update() {}
    // False reports a failed start, and the engine may then leave the systems after this one
    // unstarted.
    virtual bool Initialize() { return true; }
    virtual bool PostInitialize() { return true; }
    // The singleton pointer's address (creating the instance first) and the instance itself.
    virtual ISystem** InstanceAddress() { return nullptr; }
    // Null because the base has no instance; QEZ_SYSTEM_DECL overrides this and InstanceAddress.
    virtual ISystem* GetInstance() { return nullptr; }
};

}  // namespace QEZ

// Singleton plumbing for a system class T: T::Instance() creates on first use,
// T::ReleaseInstance() deletes and clears the pointer.
#define QEZ_SYSTEM_DECL(T)                                                    \
public:                                                                       \
    static T* Instance();                                                     \
    static void ReleaseInstance();                                            \
    static bool HasInstance();                                                \
    ::QEZ::ISystem** InstanceAddress() override;                              \
    ::QEZ::ISystem* GetInstance() override { return Instance(); }             \
                                                                              \
private:                                                                      \
    static ::QEZ::ISystem* sInstance;                                         \
                                                                              \
public:

// Use it in exactly one source file per class, since it defines the static pointer. The pointer is
// cleared only after the destructor ends, so Instance() called during destruction still returns
// the dying object. A call after release makes a new object whose start-up phases have not run.
#define QEZ_SYSTEM_DEF(T)                                                     \
    ::QEZ::ISystem* T::sInstance = nullptr;                                   \
    T* T::Instance() {                                                        \
        if (!sInstance) sInstance = new T();                                  \
        return static_cast<T*>(sInstance);                                    \
    }                                                                         \
    void T::ReleaseInstance() {                                               \
        delete sInstance;                                                     \
        sInstance = nullptr;                                                  \
    }                                                                         \
    bool T::HasInstance() { return sInstance != nullptr; }                    \
    ::QEZ::ISystem** T::InstanceAddress() {                                   \
        Instance();                                                           \
        return &sInstance;                                                    \
    }
