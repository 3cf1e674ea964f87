/*
 * Assembles a camera object in code, attaching the transform before the camera and initialising
 * both before the view settings are written.
 */
#include "Support/PixelCamera.h"

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Graphics/QEZCamera.h"

namespace testing_support {

QEZ::GameObject* MakePixelCamera(float vpX, float vpY, float vpWidth, float vpHeight, bool clear,
                                 const std::array<float, 4>& color) {
    auto* object = new QEZ::GameObject();
    auto* transform = new QEZ::TransformComp3D();
    transform->Local.translation = {0.0f, 0.0f, 100.0f};
    object->AttachComp(transform);
    auto* camera = new QEZ::Camera();
    object->AttachComp(camera);
    object->Initialize();
    // The view and the viewport get the same size, which makes one world unit one pixel: a 320 by
    // 240 viewport shows 320 by 240 units.
    camera->ViewRect = {vpWidth, vpHeight};
    camera->VPPos = {vpX, vpY};
    camera->VPRect = {vpWidth, vpHeight};
    camera->ClearBG = clear;
    for (int i = 0; i < 4; ++i) camera->VPColor[i] = color[i];
    return object;
}

}  // namespace testing_support
