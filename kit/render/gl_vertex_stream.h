#pragma once
// Streams batches of 2-D vertices to GL and draws them. Vertices go into a ring buffer written
// without waiting for the GPU: the ring is cut into sections, a fence is placed as the writer
// leaves each one, and the writer waits on that fence only when it comes round to the section
// again. Quads are drawn through a fixed index buffer (two triangles from four corners), so a
// sprite sends four vertices rather than six.
#include <epoxy/gl.h>

#include <array>

#include "kit/render/gl_objects.h"
#include "kit/render/renderer.h"

namespace kit::render {

class GlVertexStream {
 public:
  // Vertices the ring holds; a larger batch is not drawn.
  static constexpr GLsizeiptr kCapacity = 256 * 1024;

  // Makes the buffers and the vertex array, and leaves the vertex array bound.
  void Create();
  void Destroy();
  // Binds the stream's vertex array and buffer again after other GL work changed them.
  void Bind();
  // Draws count vertices: a triangle list, or quads of four corners (top-left, top-right,
  // bottom-right, bottom-left) when quads is set.
  void Draw(const Vertex* vertices, int count, bool quads);

 private:
  static constexpr int kSections = 4;
  static constexpr GLsizeiptr kSectionVertices = kCapacity / kSections;

  // Makes room for count vertices at the cursor, waiting on the sections it will overwrite.
  void Reserve(GLsizeiptr count);
  // Fences the sections in [from, to) the cursor has just left.
  void FenceSections(GLsizeiptr from, GLsizeiptr to);

  GlVertexArray vertexArray_;
  GlBuffer vertexBuffer_;
  GlBuffer quadIndices_;
  GLsizeiptr cursor_ = 0;  // in vertices
  std::array<GlFence, kSections> fences_;
};

}  // namespace kit::render
