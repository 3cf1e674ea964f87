/*
 * Runs the credits roll as a list of scene objects moved up by a fixed step per update. The first
 * unpaused update builds the texts and logos below the middle of the view, and Scroll then moves
 * them until the last entry has passed y = 0. From there a timer runs and the level change is
 * requested. The pause check comes before all of this, so it holds the building, the scroll and
 * the final delay alike.
 */
#include "Components/Interface/Credits.h"

#include <algorithm>
#include <cstring>

#include "Components/Others/TextComp.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "QEZFont/QEZFont.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(Credits, LogicComp, "class QEZ::Credits");

namespace {

constexpr int kPauseKey = 80;  // P
constexpr float kScrollStep = 2.0f;
constexpr float kEndDelay = 3.0f;
constexpr const char* kTextTemplate = "./data/Objects/Text.xml";
constexpr const char* kEndLevel = DataNames::kStartSceneLevel;

constexpr const char* kLines[] = {
    "Tovi's Gloomveil",
    "",
    "President - Maren Okafor",
    "",
    "Programming Department",
    "Ilse Varga - Technical Director",
    "Tomas Reyne - Engine Programmer",
    "Priya Castell - Gameplay Programmer",
    "Ody Lindqvist - Tools Programmer",
    "Sunniva Hart - Physics Programmer",
    "",
    "Art Department",
    "Lena Moraes - Art Director",
    "Kofi Brandt - Character Artist",
    "Aiko Delmar - Background Artist",
    "Ruben Sato - Animator",
    "Nell Ferrante - Effects Artist",
    "Ivo Karsten - Interface Artist",
    "",
    "Instructor - Dana Whitcombe",
    "Instructor - Elias Morrow",
    "Instructor - Hana Petrov",
    "Instructor - Quentin Abara",
    "",
    "Music by Soren Valdez",
    "",
    "Sound played through the SDL2_mixer library, zlib licence",
};
// The lines start at y -590 and go down 50 each, so the last of 27 sits at -1890, 200 above the
// first logo at -2090. More lines need the logos moved down.
static_assert(sizeof(kLines) / sizeof(kLines[0]) == 27, "the roll has 27 lines");
// The separator drawn after the programmers.
constexpr int kSeparatorAfterLine = 9;

constexpr char kLegalNotice[] = "Tovi's Gloomveil (c) 2026 Halvern Institute of Games. All rights reserved.";
static_assert(sizeof(kLegalNotice) - 1 == 74, "the notice is placed for 74 characters");

// 8 units per character centres a line only in a font of fixed 16-unit advances; ours is
// proportional, so a line with its font is centred on what it really draws.
float LineX(const char* line, const TextComp* text) {
    const FontInfo* font = text ? text->GetFont() : nullptr;
    // Without a font the width is estimated: the 74 characters of the legal notice give x = -592.
    if (!font) return -8.0f * static_cast<float>(std::strlen(line));
    float left = 0.0f, right = 0.0f;
    bool drawn = false;
    LayoutText(line, *font, [&](const TextQuad& quad) {
        left = drawn ? std::min(left, quad.x0) : quad.x0;
        right = drawn ? std::max(right, quad.x1) : quad.x1;
        drawn = true;
    });
    // Shifts the middle of the drawn extent to x = 0: quads from 4 to 204 give -104, so the text
    // spans -100 to 100. A line that draws nothing stays at 0.
    return drawn ? -0.5f * (left + right) : 0.0f;
}

void PlaceAt(QEZ::GameObject* object, const QZVec2& p) { QEZ::TransformComp::Place(object, p); }

}  // namespace

IComp* Credits::Clone() const { return Factory::Instance()->Clone<Credits>(this); }

void Credits::Initialize() {
    LogicComp::Initialize();
    built = false;
    paused = false;
    finished = false;
}

void Credits::Update() {
    if (Input::Instance()->KeyTriggered(kPauseKey)) paused = !paused;
    if (paused) return;
    if (finished) {
        // Counting begins on the update after the roll has finished, in seconds rather than
        // frames.
        finishTimer += static_cast<float>(FRC::Instance()->dt);
        // Asked again every update until the change happens.
        if (finishTimer > kEndDelay)
            if (Scene* scene = Scene::Current()) scene->ChangeLevel(kEndLevel, true);
        return;
    }
    if (!built) {
        built = true;
        Build();
    }
    Scroll();
}

void Credits::AddText(const char* line, const QZVec2& position) {
    Scene* scene = Scene::Current();
    if (!scene) return;
    GameObject* text = scene->CreateObject();
    LoadObjectFromFile(text, kTextTemplate);
    text->Initialize();
    PlaceAt(text, position);
    if (auto* transform = text->GetComp<TransformComp>()) transform->Local.scale = QZVec2(1.0f, 1.0f);
    if (auto* comp = text->GetComp<TextComp>()) comp->SetText(line);
    items.push_back(text);
}

void Credits::AddCentredText(const char* line, float y) {
    const size_t before = items.size();
    // Without a scene AddText adds nothing, and items.back() would then be an earlier text, or
    // undefined on an empty list. The text goes to x 0 first because its font is known only once
    // the object is loaded.
    AddText(line, QZVec2(0.0f, y));
    if (items.size() == before) return;
    GameObject* text = items.back();
    PlaceAt(text, QZVec2(LineX(line, text->GetComp<TextComp>()), y));
}

void Credits::AddLogo(const char* archetype, const QZVec2& position) {
    Resource<Archetype>* wrapper = ResourceManager::Instance()->GetArchetype(archetype);
    Archetype* source = wrapper ? wrapper->Get() : nullptr;
    if (!source || !Scene::Current()) return;
    GameObject* logo = source->Clone();
    if (!logo) return;
    PlaceAt(logo, position);
    Scene::AddObject(logo);
    items.push_back(logo);
}

void Credits::Build() {
    int i = 0;
    for (const char* line : kLines) {
        AddCentredText(line, -590.0f - 50.0f * static_cast<float>(i));
        if (i == kSeparatorAfterLine) AddText("~", QZVec2(-90.0f, -1042.0f));
        ++i;
    }
    AddLogo(DataNames::kFmodLogoArch, QZVec2(0.0f, -2090.0f));
    AddLogo(DataNames::kVornicEngineLogoArch, QZVec2(400.0f, -2440.0f));
    AddLogo(DataNames::kYandleLogoArch, QZVec2(-400.0f, -2440.0f));
    AddCentredText(kLegalNotice, -340.0f);
    // Has to be added last, since Scroll ends the roll on the last entry of items. At 2 units per
    // update, -3590 passes 0 on the 1796th update; with the legal notice at -340 as the last entry
    // the roll would end on the 171st.
    AddLogo(DataNames::kHalvernLogoArch, QZVec2(0.0f, -3590.0f));
}

void Credits::Scroll() {
    const TransformComp* lastMoved = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        // An item removed by something else is skipped.
        GameObject* item = items[i];
        auto* transform = Scene::HasObject(item) ? item->GetComp<TransformComp>() : nullptr;
        if (!transform) continue;
        // Both positions take the same step so that they stay together.
        transform->Local.translation.y += kScrollStep;
        transform->Local.translationZ.y += kScrollStep;
        if (i + 1 == items.size()) lastMoved = transform;
    }
    // A last item that is gone or cannot move would hold the roll for good: it counts as passed.
    if (!lastMoved || lastMoved->Local.translation.y > 0.0f) finished = true;
}

}  // namespace QEZ
