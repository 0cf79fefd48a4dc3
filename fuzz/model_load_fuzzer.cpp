// Fuzzes model loading past the parser: the bytes are a Metasequoia file on a disk in memory,
// loaded by the kit (started on its null back end) with the textures its materials name, then
// duplicated, drawn, given another texture and deleted. A document the parser refuses loads as
// -1; an accepted one has the parser's counts, a texture slot per material (an image only where
// the material names a texture), and leaves no image and no file behind once deleted.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "kit/base/log.h"
#include "kit/gfx.h"
#include "kit/model.h"
#include "kit/model/mqo_parser.h"
#include "kit/png_codec.h"
#include "kit/system.h"
#include "media_encoders.h"
#include "memory_disk.h"

namespace {

fuzz_support::MemoryDisk* g_disk = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  kit::log::SetQuiet(true);
  kit::SetBackend(kit::Backend::Null);
  if (kit::Start() != 0) __builtin_trap();
  archive::SetArchiveExtension(archive::kGameArchiveExtension);
  g_disk = new fuzz_support::MemoryDisk();
  // The textures the seeds name: a small picture, and one that is not a PNG.
  g_disk->files["models/tex/a.png"] = fuzz_seeds::SmallPng();
  g_disk->files["models/bad.png"] = {'n', 'o', 't'};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_disk->Forget();
  g_disk->files["models/m.mqo"].assign(data, data + size);
  const int imagesBefore = kit::gfx::GetStats().liveImages;
  const kit::model::MqoResult parsed =
      kit::model::ParseMqo(std::string_view(reinterpret_cast<const char*>(data), size));
  const int model = kit::model::Load("models/m.mqo");
  if (!parsed.mesh) {
    if (model != -1) __builtin_trap();
  } else {
    const kit::model::Mesh& mesh = *parsed.mesh;
    if (model < 0 || kit::model::VertexCount(model) != static_cast<int>(mesh.positions.size()) ||
        kit::model::FaceCount(model) != static_cast<int>(mesh.triangles.size()) ||
        kit::model::TextureCount(model) != static_cast<int>(mesh.materials.size())) {
      __builtin_trap();
    }
    for (std::size_t i = 0; i < mesh.materials.size(); ++i) {
      if (mesh.materials[i].texture.empty() &&
          kit::model::TextureImage(model, static_cast<int>(i)) != -1) {
        __builtin_trap();
      }
    }
    const int copy = kit::model::Duplicate(model);
    if (copy < 0 || kit::model::FaceCount(copy) != kit::model::FaceCount(model)) __builtin_trap();
    kit::model::SetPosition(copy, 1, 2, 3);
    kit::model::Draw(model);
    kit::model::Draw(copy);
    const int target = kit::gfx::MakeDrawTarget(4, 4, true);
    kit::model::SetTexture(copy, 0, target);
    kit::model::Draw(copy);
    kit::model::Delete(model);
    kit::model::Draw(copy);
    kit::model::Delete(copy);
    kit::gfx::DeleteImage(target);
  }
  if (kit::gfx::GetStats().liveImages != imagesBefore || g_disk->openFiles != 0) __builtin_trap();
  return 0;
}
