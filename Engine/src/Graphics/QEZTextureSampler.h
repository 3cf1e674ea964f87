#pragma once

namespace QEZ {

// An optional sampler object bound to a texture unit over the texture's own parameters.
class TextureSampler {
public:
    TextureSampler();
    TextureSampler(const TextureSampler&) = delete;
    TextureSampler& operator=(const TextureSampler&) = delete;
    ~TextureSampler();
    void Bind(unsigned unit) const;

    unsigned id = 0;
};

}  // namespace QEZ
