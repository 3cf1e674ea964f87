/*
 * Turns an owner's 3D transform and a set of stored lens values into view and projection matrices.
 * Initialize registers the camera with the graphics system, looks up the transform and takes the
 * viewport from the current client area; Shutdown takes the camera off again. Both matrices are
 * computed on each call, so later changes to the transform or the fields take effect without a
 * refresh.
 */
#include "Graphics/QEZCamera.h"

#include <imgui.h>

#include <cmath>
#include <limits>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Graphics/QEZGfxSystem.h"
#include "Utilities/ISerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(Camera, IComp, "class QEZ::Camera");

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.295776f;
}  // namespace

void Camera::StreamRead(ISerializer* serializer) {
    serializer->ReadInt("ProjectionType", &ProjectionType);
    serializer->ReadVec2("ViewRect", &ViewRect);
    // Degrees in files. Converted only when present: converting the radian default again
    // would leave a field of view of about one degree.
    float degrees = std::numeric_limits<float>::quiet_NaN();
    serializer->ReadFloat("FOVy", &degrees);
    if (!std::isnan(degrees)) FOVy = degrees * kDegToRad;
    serializer->ReadFloat("Near", &Near);
    serializer->ReadFloat("Far", &Far);
    serializer->ReadVec2("VPPos", &VPPos);
    serializer->ReadVec2("VPRect", &VPRect);
    serializer->ReadColor("VPColor", VPColor);
    serializer->ReadBool("ClearBG", &ClearBG);
}

void Camera::StreamWrite(ISerializer* serializer) {
    // The default of 1.0471976 radians goes out as about 60, the unit StreamRead converts back
    // from.
    const float degrees = FOVy * kRadToDeg;
    serializer->WriteInt("ProjectionType", &ProjectionType);
    // Written so that a saved camera reads back with the same view volume.
    serializer->WriteVec2("ViewRect", &ViewRect);
    serializer->WriteFloat("FOVy", &degrees);
    serializer->WriteFloat("Near", &Near);
    serializer->WriteFloat("Far", &Far);
    serializer->WriteVec2("VPPos", &VPPos);
    serializer->WriteColor("VPColor", VPColor);
    serializer->WriteBool("ClearBG", &ClearBG);
}

IComp* Camera::Clone() const { return Factory::Instance()->Clone<Camera>(this); }

void Camera::Initialize() {
    Graphics* graphics = Graphics::Instance();
    graphics->AddCamera(this);
    transform = owner ? owner->GetComp<TransformComp3D>() : nullptr;
    int width = 0, height = 0;
    graphics->ClientArea(width, height);
    // Both viewport fields are overwritten here, so values streamed in before Initialize do not
    // last.
    VPRect = QZVec2(static_cast<float>(width), static_cast<float>(height));
    const Window* main = WindowManager::HasInstance() ? WindowManager::Instance()->mainWindow : nullptr;
    // Without a window manager or a main window, the windowed offset applies.
    VPPos = QZVec2(0.0f, main && main->fullscreen ? kFullscreenViewportY : kWindowedViewportY);
}

void Camera::Shutdown() { Graphics::Instance()->RemoveCamera(this); }

void Camera::Edit(GameObject*) {
    ImGui::Checkbox("ClearBackGround", &ClearBG);
    if (ClearBG) ImGui::ColorEdit4("ClearColor", VPColor);
}

QZMtx44 Camera::GetViewMatrix() const {
    if (!transform) return QZMtx44::Identity();
    const Transform3D& t = transform->Local;
    // An inverse undoes the steps in reverse order, so the negated translation is applied first
    // and the negated turn second. With no rotation, a camera at (0, 0, 10) puts the world origin
    // at z = -10.
    return QZMtx44::RotateZYX(-t.rotation.x, -t.rotation.y, -t.rotation.z) *
           QZMtx44::Translate(-t.translation.x, -t.translation.y, -t.translation.z);
}

QZMtx44 Camera::GetProjectionMatrix() const {
    switch (ProjectionType) {
        case 0: return QZMtx44::OrthoProjGL(ViewRect.x, ViewRect.y, Near, Far);
        case 1: return QZMtx44::PerspProj(FOVy, ViewRect.x, ViewRect.y, Near, Far);
        default: return QZMtx44::Identity();
    }
}

}  // namespace QEZ
