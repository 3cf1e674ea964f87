#pragma once
#include <string>
#include <vector>

#include "Core/IBase.h"
#include "Graphics/FrameSequence.h"
#include "Resources/PickResource.h"
#include "Utilities/ISerializer.h"

class FilePath;

namespace QEZ {

class Texture;
template <class T>
class Resource;

// A flip-book: frames in ascending order of the time at which each ends.
class Animation : public IBase, public FrameSequence {
    QEZ_TYPE_DECL()
public:
    const std::vector<AnimFrame>& Frames() const override { return frames; }
    void StreamRead(ISerializer* serializer) override;
    void StreamWrite(ISerializer* serializer) override;

    // Inserts a frame showing the default texture before the first frame that ends later.
    void AddFrame(float time);

    // The ".anim" loader's work: an animation named after the file, read from it (a file that
    // does not parse gives the box "Couldn't load xmlfile" and an animation without frames).
    static IBase* LoadFromFile(const FilePath& path);

    int frameCount = 0;
    float duration = 0.0f;  // end of the last frame
    std::vector<AnimFrame> frames;

private:
    void Recount();
};

template <>
struct ResourceExtension<Animation> {
    static constexpr const char* value = ".anim";
};

}  // namespace QEZ
