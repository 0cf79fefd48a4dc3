// A picture of every effect type on the gl back end, drawn with the built data set, kept in the
// screens folder for people to look at (skipped until the data set has been built).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "archive/settings.h"
#include "game/effects/effect_pool.h"
#include "kit/base/clock.h"
#include "kit/gfx.h"
#include "kit/system.h"
#include "shell/drawing/screen.h"
#include "shell/sound/sound.h"
#include "shell/tables/resource_handles.h"
#include "shell/tables/resources.h"
#include "tests/support/world_pictures.h"

namespace {

// Gives the pool a player to read; the stage index is always 0 and pause requests are dropped.
class StillWorld : public EffectWorld {
 public:
  CL_OBJECT_DATA& Player() override { return player; }
  int StageIndex() const override { return 0; }
  void SetPauseCountdown(int) override {}
  CL_OBJECT_DATA player;
};

// Changes into the data set's run directory so resources load by relative path, and restores the
// previous directory at the end.
TEST(EffectPictures, EveryTypeInOnePicture) {
  const std::filesystem::path runDir = vxo::test::DataSetRunDir();
  if (runDir.empty()) GTEST_SKIP() << "no built data set in VXO_RUN_DIR yet";
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(runDir);
  // The virtual clock is installed before the kit starts and removed only after shutdown.
  kit::clock::VirtualClock clock(0);
  kit::clock::Install(&clock);
  kit::SetBackend(kit::Backend::Gl);
  ASSERT_EQ(kit::Start(), 0);
  archive::ApplyGameArchiveSettings();
  LoadResources();

  InitScreenKit();

  auto pool = std::make_unique<EFFECT_POOL>();
  StillWorld world;
  // The pool must know its world before InitEffectPool runs.
  pool->world = &world;
  InitEffectPool(*pool);

  // Each type in its own cell of a 5 x 4 grid: the whole field as the type draws it, a number of
  // frames after the spawn (when most of it shows), shrunk to 128 x 120 and labelled.
  constexpr int kFramesShown[kEffectTypeCount] = {1, 36, 1,  8, 6,  4,  24, 18, 30, 16,
                                                  3, 70, 30, 3, 30, 10, 6,  5,  1,  40};
  const int field = kit::gfx::MakeDrawTarget(640, 480, false);
  const int sheet = kit::gfx::MakeDrawTarget(640, 480, false);
  CL_OBJECT_DATA source;
  for (int type = 0; type < kEffectTypeCount; ++type) {
    // Each type starts from an empty pool: clearing, then the first pass rebuilds the free stack
    // so the spawn can take effects.
    ClearAllEffects(*pool);
    StepEffectLayerPass(*pool, world.player, false);
    // Source and player both sit at (240, 300), and the source moves at speed 4 heading 3π/2.
    source.x = source.baseX = world.player.x = 240;
    source.y = source.baseY = world.player.y = 300;
    source.speed = 4;
    source.direction = 3 * 3.14159265358979 / 2;
    source.layer = 0;
    // Types 12 and 14 get 1.5 as the last parameter, and every other type gets 60.
    SetEffectParameters(*pool, 240, 240, 60, 0, type == 12 || type == 14 ? 1.5 : 60);
    // Type 8 shows whatever picture is in the parameter block, so a text graph is made for it
    // here.
    if (type == 8) pool->parameterBlock.graph = MakeTextGraph(3, 1, "TIME BONUS %d", 12300);
    if (type == 14) {
      pool->parameterBlock.orbitRadius = 60;
      pool->parameterBlock.orbitAngleSpeed = 0.05;
    }
    // Types 11, 12 and 14 upward spawn from the parameter block and get no source.
    SpawnEffect(type, *pool, type == 11 || type == 12 || type >= 14 ? nullptr : &source);
    kit::gfx::SelectDrawTarget(field);
    kit::gfx::ClearDrawTarget();
    kit::gfx::SetSampling(kit::gfx::kBilinear);
    for (int frame = 0; frame < kFramesShown[type]; ++frame) {
      // The background is repainted at the start of each frame, so the field keeps only the last
      // frame's drawing.
      kit::gfx::DrawBox(0, 0, 640, 480, kit::gfx::PackColour(8, 10, 24), true);
      StepEffectLayerPass(*pool, world.player, false);
      StepEffectLayerPass(*pool, world.player, true);
      ServiceMovieSlots();
    }
    kit::gfx::SetSampling(kit::gfx::kNearest);
    kit::gfx::SelectDrawTarget(sheet);
    // Cell placement, for example type 7: column 7 % 5 = 2 and row 7 / 5 = 1 give the corner (256,
    // 120).
    const int x = 128 * (type % 5), y = 120 * (type / 5);
    // With blending off, the stretched field replaces the cell's pixels instead of mixing with
    // them.
    kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
    kit::gfx::DrawImageStretched(x, y, x + 128, y + 120, field, false);
    kit::gfx::DrawBox(x, y, x + 128, y + 120, kit::gfx::PackColour(60, 60, 90), false);
    DrawBitmapText(0, x + 4, y + 4, 0, "%d", type);
  }
  const int target = sheet;
  const char* dir = std::getenv("VXO_SCREENS_DIR");
  const std::filesystem::path folder =
      dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(folder);
  EXPECT_EQ(kit::gfx::CaptureImage(target, (folder / "effects_all_types.png").c_str()), 0);
  const std::vector<std::uint8_t> pixels = kit::gfx::ReadImagePixels(target);
  ASSERT_EQ(pixels.size(), 640u * 480u * 4u);
  // More than one pixel in fifty must be lit, that is over 6144 of the 307200.
  EXPECT_GT(vxo::test::CountLitPixels(pixels), 640 * 480 / 50) << "effects light up the picture";

  // The pool is cleared and freed while the kit still runs. Only then are the movie slots reset,
  // the kit shut down, the clock removed and the directory restored.
  ClearAllEffects(*pool);
  pool.reset();
  ResetMovieSlots();
  kit::Shutdown();
  kit::clock::Install(nullptr);
  std::filesystem::current_path(previous);
}

}  // namespace
