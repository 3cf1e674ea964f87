#pragma once
#include <vector>

#include "Composition/QEZComponent.h"
#include "QZMath.h"

namespace QEZ {

class GameObject;

// The credits roll: built at the first update, scrolled upward, held and resumed with P, and
// followed by the title screen 3 s after its last logo has passed the middle of the view.
class Credits : public LogicComp {
    QEZ_TYPE_DECL()
public:
    IComp* Clone() const override;
    void Initialize() override;
    void Update() override;

    bool built = false;
    bool paused = false;
    bool finished = false;
    float finishTimer = 0.0f;
    // In creation order; the scene owns them.
    std::vector<GameObject*> items;

private:
    void Build();
    void AddText(const char* line, const QZVec2& position);
    void AddCentredText(const char* line, float y);
    void AddLogo(const char* archetype, const QZVec2& position);
    void Scroll();
};

}  // namespace QEZ
