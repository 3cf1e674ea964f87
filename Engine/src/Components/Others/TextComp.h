#pragma once
#include <string>

#include "Composition/QEZComponent.h"

struct FontInfo;

namespace QEZ {

class Model;
class Renderable;
template <class T>
class Resource;

// Shows a text through its object's renderable: its own text mesh, the text shader and the
// font's atlas, coloured by level.
class TextComp : public LogicComp {
    QEZ_TYPE_DECL()
public:
    TextComp();
    // A copy takes the text, colour and font; no renderable and no mesh.
    TextComp(const TextComp& other);
    TextComp& operator=(const TextComp&) = delete;
    // Deletes the last mesh it made.
    ~TextComp() override;

    IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    // Gives the renderable back no mesh of ours.
    void Shutdown() override;

    // Stores the text and, with a renderable, replaces the mesh this component made with a new
    // one. A mesh that cannot be built becomes an empty one.
    void SetText(const std::string& newText);
    FontInfo* GetFont() const;

    std::string text;
    Renderable* renderable = nullptr;
    float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Resource<FontInfo>* font = nullptr;
    Resource<Model>* mesh = nullptr;  // owned
};

}  // namespace QEZ
