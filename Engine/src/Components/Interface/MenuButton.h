#pragma once
#include "Composition/QEZComponent.h"
#include "QZMath.h"

namespace QEZ {
class GameObject;
class ISerializer;
class Renderable;
class Texture;
class TransformComp;
template <class T>
class Resource;
}  // namespace QEZ

namespace Menu {

// One button of a menu screen. It registers with the screen's "Pointer" object at Initialize and
// leaves it at Shutdown; the pointer hovers it, calls its Update while it is selected and its
// Activate when it is pressed. It has no type record of its own: the kinds' records name
// QEZ::IComp as their parent.
struct Button : public QEZ::IComp {
    Button() = default;
    Button(const Button& other);
    Button& operator=(const Button&) = delete;

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override = 0;
    void Initialize() override;
    // Runs only when the pointer calls it, for the selected button.
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    virtual void Activate() = 0;
    virtual void OnHover();
    virtual void OnUnhover();
    virtual void OnInitialize() {}
    virtual void OnUpdate() {}
    virtual void OnShutdown() {}
    virtual void EditExtra() {}
    virtual void StreamReadExtra(QEZ::ISerializer* serializer) {}
    virtual void StreamWriteExtra(QEZ::ISerializer* serializer) {}

    // The button's position; the origin without a transform.
    QZVec2 Position() const;
    void ShowTexture(QEZ::Resource<QEZ::Texture>* texture);

    bool IsFirst = false;
    QEZ::TransformComp* transform = nullptr;
    QEZ::Renderable* renderable = nullptr;
    QEZ::Resource<QEZ::Texture>* hoveredTex = nullptr;
    QEZ::Resource<QEZ::Texture>* idleTex = nullptr;

protected:
    // A texture element: absent leaves the texture as it was; a name that is not loaded gives the
    // default texture.
    static void ReadTexture(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<QEZ::Texture>*& texture);
    static void WriteTexture(QEZ::ISerializer* serializer, const char* key, const QEZ::Resource<QEZ::Texture>* texture);
    static QEZ::Resource<QEZ::Texture>* DefaultTexture();
};

}  // namespace Menu
