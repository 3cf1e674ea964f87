/*
 * Owns one GL sampler object and binds it to a texture unit; without a GL context at construction
 * the id stays 0 and Bind does nothing.
 */
#include "Graphics/QEZTextureSampler.h"

#include <GL/glew.h>

#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"

namespace QEZ {

QEZ_TYPE_DEF(TextureSampler, IBase, "class QEZ::TextureSampler");

TextureSampler::TextureSampler() {
    if (HasGLContext()) glGenSamplers(1, &id);
}

TextureSampler::~TextureSampler() {
    if (id && HasGLContext()) glDeleteSamplers(1, &id);
}

void TextureSampler::Bind(unsigned unit) const {
    if (!id || !HasGLContext()) return;
    QEZ_CHECK_GL();
    glBindSampler(unit, id);
    QEZ_CHECK_GL();
}

}  // namespace QEZ
