/*
 * Keeps a list of timed frames in step with its count and duration: StreamRead and AddFrame change
 * the list and end with Recount, which derives both values from it. LoadFromFile creates the
 * object and then fills it from XML.
 */
#include "Components/Others/Animation.h"

#include <algorithm>

#include "Core/QEZFactory.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(Animation, IBase, "class QEZ::Animation");

void Animation::Recount() {
    frameCount = static_cast<int>(frames.size());
    duration = frames.empty() ? 0.0f : frames.back().time;
}

void Animation::StreamRead(ISerializer* serializer) {
    std::string readName;
    serializer->ReadString("Name", &readName);
    name = readName;
    std::vector<AnimFrame> read;
    serializer->ReadAnimFrames("Animation", &read);
    // A frame whose end time is not a time would stall or skip the whole animation: it is left out.
    ISerializer* list = serializer->FirstChild("Animation");
    ISerializer* frameNode = list ? list->FirstChild(nullptr) : nullptr;
    // The node moves on after a rejected frame too, so that node and frame stay paired for the
    // next check.
    for (const AnimFrame& frame : read) {
        if (CheckNumber(frameNode, "Time", frame.time, kNotNegative)) frames.push_back(frame);
        if (frameNode) frameNode = frameNode->NextSibling(nullptr);
    }
    Recount();
}

void Animation::StreamWrite(ISerializer* serializer) {
    serializer->WriteString("Name", &name);
    serializer->WriteAnimFrames("Animation", &frames);
}

void Animation::AddFrame(float time) {
    // The comparison is strict: with frames ending at 0.1 and 0.3, a time of 0.2 goes between them
    // and a second 0.1 goes after the first.
    const auto later = std::find_if(frames.begin(), frames.end(), [&](const AnimFrame& f) { return f.time > time; });
    frames.insert(later, AnimFrame{time, ResourceManager::Instance()->GetTexture(nullptr)});
    Recount();
}

IBase* Animation::LoadFromFile(const FilePath& path) {
    Animation* anim = Factory::Instance()->Create<Animation>(path.FileName().c_str());
    LoadObjectFromFile(anim, path.fullPath.c_str());
    return anim;
}

}  // namespace QEZ
