#pragma once

#include "Core/IBase.h"

namespace QEZ {

// An optional sampler object bound to a texture unit over the texture's own parameters.
class TextureSampler : public IBase {
    QEZ_TYPE_DECL()

public:
    TextureSampler();
    TextureSampler(const TextureSampler&) = delete;
    TextureSampler& operator=(const TextureSampler&) = delete;
    ~TextureSampler() override;
    void Bind(unsigned unit) const;

    unsigned id = 0;
};

}  // namespace QEZ
