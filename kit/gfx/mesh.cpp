// The gfx service's side of 3-D drawing: meshes on the renderer, drawn in order with the 2-D
// batches and counted the same way on both back ends.
#include "kit/gfx/context.h"
#include "kit/gfx/internal.h"

namespace kit::gfx::internal {

using detail::Active;
using detail::Context;

int CreateMesh(const render::MeshVertex* vertices, int count) {
  Context* ctx = Active();
  if (ctx == nullptr || vertices == nullptr || count <= 0) return 0;
  return ctx->renderer->CreateMesh(vertices, count);
}

void DestroyMesh(int mesh) {
  if (Context* ctx = Active()) ctx->renderer->DestroyMesh(mesh);
}

bool ImageTexture(int image, int* texture, float uvRect[4]) {
  const Context* ctx = Active();
  if (ctx == nullptr) return false;
  const detail::ImageRecord* record = detail::FindImage(*ctx, image);
  if (record == nullptr) return false;
  *texture = record->texture;
  uvRect[0] = static_cast<float>(record->x) / record->textureWidth;
  uvRect[1] = static_cast<float>(record->y) / record->textureHeight;
  uvRect[2] = static_cast<float>(record->width) / record->textureWidth;
  uvRect[3] = static_cast<float>(record->height) / record->textureHeight;
  return true;
}

int WhiteTextureOfRenderer() {
  Context* ctx = Active();
  return ctx != nullptr ? ctx->renderer->WhiteTexture() : 0;
}

void CurrentTargetSize(int* width, int* height) {
  const Context* ctx = Active();
  if (ctx == nullptr) {
    *width = 640;
    *height = 480;
    return;
  }
  detail::TargetSize(*ctx, width, height);
}

void DrawMesh(int mesh, const render::MeshDraw& draw, const render::SceneUniforms& scene,
              const render::MeshPart* parts, int partCount) {
  Context* ctx = Active();
  if (ctx == nullptr || mesh == 0 || partCount <= 0) return;
  // Held work the model samples or draws over goes first (it is older than the current target's
  // unsent work, so this keeps the order asked for).
  for (int i = 0; i < partCount; ++i) {
    detail::SendHeldBefore(*ctx, detail::kNoWork, parts[i].texture);
  }
  detail::SendHeldBefore(*ctx, ctx->rendererTarget, detail::kNoWork);
  detail::Flush(*ctx);
  detail::NoteWork(*ctx);
  if (ctx->depthStale) {
    ctx->renderer->ClearDepth();
    ctx->depthStale = false;
  }
  ctx->renderer->DrawMesh(mesh, draw, scene, parts, partCount);
  ++ctx->stats.modelDraws;
  ctx->stats.drawCalls += partCount;
}

}  // namespace kit::gfx::internal
