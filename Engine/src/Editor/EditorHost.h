#pragma once
#include "Core/EditorSeam.h"

namespace QEZ {

// The editor's side of the engine's editor seam: each call goes to the editor system, which the
// first reader of the play flag creates.
class EditorHost final : public EditorSeam {
public:
    // Installs the one host; call once before the engine starts.
    static void Install();

    bool Playing() override;
    void ClearSelection() override;
    bool SaveLevel() override;
    bool Initialize() override;
    bool PostInitialize() override;
    void Update() override;
    void RenderGUI() override;
    void Release() override;
    void SetBackgroundEditorOpen(bool open) override;
};

}  // namespace QEZ
