#include "Components/Others/AnimComp.h"

#include <algorithm>

#include <imgui.h>

#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Core/DebugError.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/ResourceManager.h"

namespace QEZ {

QEZ_TYPE_DEF(AnimComp, LogicComp, "class QEZ::AnimComp");

AnimComp::AnimComp(const AnimComp& other)
    : LogicComp(other),
      Listener(other),
      paused(other.paused),
      frameIndex(other.frameIndex),
      timer(other.timer),
      AnimName(other.AnimName),
      animation(other.animation) {}

IComp* AnimComp::Clone() const { return Factory::Instance()->Clone<AnimComp>(this); }

bool AnimComp::AddDependencies() { return AddDependency<Renderable>(); }

Animation* AnimComp::GetAnimation() const { return animation ? animation->Get() : nullptr; }

void AnimComp::SetAnim(Resource<Animation>* anim) {
    if (!anim || anim == animation) return;
    animation = anim;
    AnimName = anim->name;
    frameIndex = 0;
    timer = 0.0f;
}

void AnimComp::Update() {
    Animation* anim = GetAnimation();
    if (paused || !anim || anim->frames.empty()) return;
    Renderable* renderable = owner ? owner->GetComp<Renderable>() : nullptr;
    DebugAssert(renderable != nullptr, __FILE__, __LINE__, "%s: No Render object for animation",
                owner ? owner->Describe().c_str() : "no object");
    if (!renderable) return;

    timer += static_cast<float>(FRC::Instance()->dt);
    const int last = static_cast<int>(anim->frames.size()) - 1;
    if (timer > anim->frames[last].time) {
        frameIndex = 0;
        timer = 0.0f;
        // Handlers run now and may switch the animation; the texture follows next update.
        owner->HandleEvent(OnAnimEnded());
        return;
    }
    frameIndex = std::clamp(frameIndex, 0, last);
    if (timer > anim->frames[frameIndex].time && frameIndex < last) ++frameIndex;
    renderable->texture = anim->frames[frameIndex].texture;
}

void AnimComp::StreamRead(ISerializer* serializer) {
    serializer->ReadString("AnimName", &AnimName);
    const std::string readName = AnimName;
    // By kind, not by loaded object: while a resource list loads, an archetype may name an
    // animation of the same list that is declared but not read yet.
    SetAnim(dynamic_cast<Resource<Animation>*>(ResourceManager::Instance()->GetResource(readName)));
    AnimName = readName;
}

void AnimComp::StreamWrite(ISerializer* serializer) {
    // The name as set or read, also one that is not loaded now; none is written as none, not
    // as a "nullptr" the file never held.
    if (!AnimName.empty()) serializer->WriteString("AnimName", &AnimName);
}

void AnimComp::Edit(GameObject* object) {
    const std::string current = animation ? animation->name : std::string();
    if (ImGui::BeginMenu(("SetAnim: " + current).c_str())) {
        static ImGuiTextFilter filter;
        filter.Draw();
        for (const auto& entry : ResourceManager::Instance()->Resources()) {
            const std::string& resName = entry.first;
            if (resName.size() < 5 || resName.compare(resName.size() - 5, 5, ".anim") != 0) continue;
            if (!filter.PassFilter(resName.c_str())) continue;
            if (ImGui::Selectable(resName.c_str()))
                SetAnim(ResourceManager::Instance()->GetTyped<Animation>(resName.c_str()));
        }
        ImGui::EndMenu();
    }
}

}  // namespace QEZ
