/*
 * Sets up the ring buffer, its vertex layout and a shared quad index buffer once. Each Draw then
 * reserves room at the cursor, waiting only on fences of sections it will overwrite. It writes
 * through an unsynchronised map, draws, and fences the sections the cursor has fully passed.
 */
#include "kit/render/gl_vertex_stream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::render {
namespace {

// Quads one indexed draw covers: 16-bit indices reach 65,536 vertices past the base vertex.
constexpr int kQuadsPerDraw = 65536 / 4;

}  // namespace

void GlVertexStream::Create() {
  vertexArray_ = GlVertexArray::Make();
  vertexBuffer_ = GlBuffer::Make();
  quadIndices_ = GlBuffer::Make();
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, kCapacity * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));

  std::vector<std::uint16_t> indices(static_cast<std::size_t>(kQuadsPerDraw) * 6);
  for (int quad = 0; quad < kQuadsPerDraw; ++quad) {
    // The largest value is 16383 * 4 + 3 = 65535, so every index fits 16 bits.
    const auto first = static_cast<std::uint16_t>(quad * 4);
    const std::uint16_t corners[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k)
      indices[quad * 6 + k] = static_cast<std::uint16_t>(first + corners[k]);
  }
  // Bound while the vertex array is bound, so the array keeps this index buffer for every indexed
  // draw.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  cursor_ = 0;
}

void GlVertexStream::Destroy() {
  for (GlFence& fence : fences_) fence.Reset();
  quadIndices_ = GlBuffer{};
  vertexBuffer_ = GlBuffer{};
  vertexArray_ = GlVertexArray{};
  cursor_ = 0;
}

void GlVertexStream::Bind() {
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
}

void GlVertexStream::FenceSections(GLsizeiptr from, GLsizeiptr to) {
  // Only sections whose end the cursor has reached are fenced: with 65,536-vertex sections, from 0
  // to 70,000 fences section 0 alone.
  const GLsizeiptr last = std::min<GLsizeiptr>(to, kCapacity) / kSectionVertices;
  for (GLsizeiptr s = from / kSectionVertices; s < last; ++s) {
    if (!fences_[s]) fences_[s] = GlFence::Place();
  }
}

void GlVertexStream::Reserve(GLsizeiptr count) {
  if (cursor_ + count > kCapacity) {
    // The tail of the ring is left unused; its section is done with as well.
    FenceSections(cursor_, kCapacity);
    cursor_ = 0;
  }
  // Waits on every section the batch will touch, from the cursor's section to the one holding its
  // last vertex, and clears their fences.
  const GLsizeiptr first = cursor_ / kSectionVertices;
  const GLsizeiptr last = (cursor_ + count - 1) / kSectionVertices;
  for (GLsizeiptr s = first; s <= last; ++s) fences_[s].WaitAndReset();
}

void GlVertexStream::Draw(const Vertex* vertices, int count, bool quads) {
  if (count <= 0 || count > kCapacity || (quads && count % 4 != 0)) return;
  Reserve(count);
  void* mapped =
      glMapBufferRange(GL_ARRAY_BUFFER, cursor_ * sizeof(Vertex), count * sizeof(Vertex),
                       GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  // On a failed map nothing is drawn and the cursor stays put.
  if (mapped == nullptr) return;
  std::copy(vertices, vertices + count, static_cast<Vertex*>(mapped));
  glUnmapBuffer(GL_ARRAY_BUFFER);
  const auto base = static_cast<GLint>(cursor_);
  if (quads) {
    const int total = count / 4;
    // An 80,000-vertex quad batch is 20,000 quads: one draw of 16,384 quads at base, then 3,616 at
    // base + 65,536.
    for (int done = 0; done < total; done += kQuadsPerDraw) {
      const int n = std::min(kQuadsPerDraw, total - done);
      glDrawElementsBaseVertex(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr, base + done * 4);
    }
  } else {
    glDrawArrays(GL_TRIANGLES, base, count);
  }
  const GLsizeiptr from = cursor_;
  cursor_ += count;
  // Fenced after the draw commands, so each fence completes only once the GPU has read these
  // vertices.
  FenceSections(from, cursor_);
}

}  // namespace kit::render
