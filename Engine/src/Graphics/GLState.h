#pragma once

namespace QEZ {

// The few pieces of GL state the draw loop changes per object, cached so that objects sharing a
// program, texture or mesh cost no redundant state change. Code that changes these behind the
// cache's back (raw glUseProgram, glBindTexture, glBindVertexArray) calls Invalidate afterwards.
namespace glstate {

void UseProgram(unsigned program);
void BindTexture2D(unsigned texture);
void BindVertexArray(unsigned vertexArray);
// 0 filled, 1 outlines.
void PolygonFill(int fillMode);
void Invalidate();

}  // namespace glstate
}  // namespace QEZ
