// One moment of every stage, mid-boss and boss, played through the real program on the gl back
// end and put on one contact sheet for people to look at: build/screens/level_moments.png, with
// each moment also kept at full size beside it. The ship flies in REAL in stages 1 and 3 and in
// VIRTUAL in stages 2 and 4, so the bullets are seen over every background in both layers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/headless_game.h"
#include "game/screen/game.h"
#include "game/world/object_world.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/tables/csv_table.h"
#include "tests/support/png_file.h"

namespace levels {
namespace {

using replay_check::HeldButtons;
using StageRun = replay_check::HeadlessGame;
constexpr auto Held = replay_check::Button;

namespace fs = std::filesystem;

constexpr int kField = 480;
constexpr int kTile = 240;  // each moment's field, halved
constexpr int kMomentsPerStage = 3;

fs::path ScreensDir() {
  const char* dir = std::getenv("VXO_SCREENS_DIR");
  return dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::path(VXO_DEFAULT_SCREENS_DIR);
}

// Where each stage is shown: a frame inside one of its waves, and the main boss's phase.
struct StagePlan {
  int waveRow;  // the timer is set just before this row
  int bossPhase;
};
constexpr StagePlan kPlans[] = {{1000, 1}, {800, 2}, {1180, 1}, {640, 2}};

// Weaving across the lower field without shooting, so that the enemies live to fire; the layer
// switched on the given frame.
HeldButtons Pad(int n, int loginAt) {
  HeldButtons held = (n / 30) % 4 == 1 || (n / 30) % 4 == 2 ? Held(VB_LEFT) : Held(VB_RIGHT);
  if (n == loginAt) held |= Held(VB_LOGIN);
  return held;
}

struct Moment {
  std::string name;
  vxo::test::RgbaPicture picture;
  int shots = 0;  // active bullets and lasers when it was taken
};

class MomentRun {
 public:
  explicit MomentRun(StageRun& run) : run_(run) {}

  // The layer switch is asked for on the given frame from now on (-1: never).
  void LoginAt(int frame) { loginAt_ = frame < 0 ? -1 : n_ + frame; }

  // Frames of play; the ship cannot be hit, so that it stays in the pictures.
  bool Play(int frames, const std::function<void(OBJECT_WORLD&)>& each = nullptr) {
    for (int i = 0; i < frames; ++i) {
      ++n_;
      if (!run_.Step(Pad(n_, loginAt_))) return false;
      CL_GAME* game = run_.Game();
      if (game == nullptr) continue;  // the game's scene opens
      game->world.player.noCollision = 1;
      game->world.player.hitPoints = 9;
      if (each) each(game->world);
    }
    return true;
  }

  Moment Take(const std::string& name) {
    Moment moment;
    moment.name = name;
    const fs::path path = ScreensDir() / ("level_" + name + ".png");
    fs::create_directories(path.parent_path());
    EXPECT_EQ(kit::gfx::CaptureImage(g_workScreen, path.string().c_str()), 0) << name;
    auto picture = vxo::test::ReadPng(path);
    EXPECT_TRUE(picture.has_value()) << name;
    if (picture) moment.picture = std::move(*picture);
    const OBJECT_WORLD& world = run_.Game()->world;
    for (const CL_BULLET& bullet : world.bullets.objects) moment.shots += bullet.active;
    for (const CL_LASER& laser : world.lasers.objects) moment.shots += laser.active;
    return moment;
  }

 private:
  StageRun& run_;
  int loginAt_ = -1;
  int n_ = 0;
};

// The stage's three moments, played on from wherever the run stands: the game is moved to the
// stage as its own stage change does, and its timer to the frames to be seen (llvmpipe is slow:
// the frames between are skipped).
std::vector<Moment> PlayStage(StageRun& run, MomentRun& play, int stage) {
  std::vector<Moment> moments;
  CL_GAME* game = run.Game();
  if (game == nullptr) return moments;
  game->stageIndex = stage;
  game->frameCounter = -1;
  for (int frame = 0; run.Game()->frameCounter < 2; ++frame) {
    if (frame > 10 || !play.Play(1)) return moments;
  }
  game = run.Game();
  game->frameCounter = 240;  // past the stage's banner
  OBJECT_WORLD* world = &game->world;
  const STAGE_HEADER header = g_loadStage.Header();
  const std::string prefix = "stage" + std::to_string(stage + 1) + "_";
  // Stages 2 and 4 are seen from VIRTUAL, the others from REAL.
  play.LoginAt(world->player.layer != stage % 2 ? 100 : -1);  // once the ship has flown in
  world->stageTimer = kPlans[stage].waveRow - 10;
  if (!play.Play(200)) return moments;
  EXPECT_EQ(world->player.layer, stage % 2) << prefix;
  moments.push_back(play.Take(prefix + "wave"));

  // The mid-boss is met in REAL, where it shows itself.
  play.LoginAt(world->player.layer == 1 ? 1 : -1);
  world->stageTimer = header.midBossFrame;
  if (!play.Play(90 + 220)) return moments;
  EXPECT_EQ(world->boss.active, 1);
  EXPECT_EQ(world->boss.kind, kMidBoss);
  moments.push_back(play.Take(prefix + "midboss"));

  world->boss.Clear();
  world->stageTimer = header.bossFrame;
  // Phases before the chosen one run out of time at their first pattern frame (the formations
  // keep their hit points to their bits).
  const int phase = kPlans[stage].bossPhase;
  const auto skip = [phase](OBJECT_WORLD& w) {
    CL_BOSS& boss = w.boss;
    if (boss.active != 0 && boss.moving == 0 && boss.phaseIndex < phase && boss.actionFrame == 1) {
      boss.timeLeft = -1;
    }
  };
  if (!play.Play(240 + phase * 125, skip)) return moments;
  EXPECT_EQ(world->boss.phaseIndex, phase) << prefix;
  if (!play.Play(200)) return moments;
  EXPECT_EQ(world->boss.kind, kMainBoss);
  moments.push_back(play.Take(prefix + "boss"));
  world->boss.Clear();
  return moments;
}

// The play field of a 640 x 480 capture, halved by averaging 2 x 2 pixels.
void PutTile(const vxo::test::RgbaPicture& from, std::vector<std::uint8_t>& sheet, int sheetWidth,
             int left, int top) {
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const std::size_t at =
                (static_cast<std::size_t>(2 * y + dy) * from.width + (2 * x + dx)) * 4 + c;
            sum += from.rgba[at];
          }
        }
        const std::size_t to =
            (static_cast<std::size_t>(top + y) * sheetWidth + (left + x)) * 4 + c;
        sheet[to] = static_cast<std::uint8_t>(c == 3 ? 255 : sum / 4);
      }
    }
  }
}

int DistinctColours(const vxo::test::RgbaPicture& picture) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < kField; y += 2) {
    for (int x = 0; x < kField; x += 2) {
      const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      colours.insert(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
  }
  return static_cast<int>(colours.size());
}

TEST(LevelMoments, EveryStageMidBossAndBossOnOneContactSheet) {
  if (!StageRun(VXO_DEFAULT_RUN_DIR, kit::Backend::Gl).HasData()) {
    GTEST_SKIP() << "no generated data set in the run folder";
  }
  const int sheetWidth = 4 * kTile;
  const int sheetHeight = kMomentsPerStage * kTile;
  std::vector<std::uint8_t> sheet(static_cast<std::size_t>(sheetWidth) * sheetHeight * 4, 0);
  // One run of the program for all four stages, as a game moves from stage to stage.
  StageRun run(VXO_DEFAULT_RUN_DIR, kit::Backend::Gl);
  ASSERT_TRUE(run.Start({.stage = 0}));
  MomentRun play(run);
  for (int frame = 0; run.Game() == nullptr || run.Game()->world.stageTimer < -238; ++frame) {
    ASSERT_LT(frame, 200) << "the game opens";
    ASSERT_TRUE(play.Play(1));
  }
  for (int stage = 0; stage < 4; ++stage) {
    const std::vector<Moment> moments = PlayStage(run, play, stage);
    ASSERT_EQ(moments.size(), static_cast<std::size_t>(kMomentsPerStage)) << "stage " << stage;
    for (int m = 0; m < kMomentsPerStage; ++m) {
      const Moment& moment = moments[static_cast<std::size_t>(m)];
      ASSERT_EQ(moment.picture.width, 640) << moment.name;
      ASSERT_EQ(moment.picture.height, 480) << moment.name;
      // Every moment has bullets or lasers in flight (the gentle first waves only a few).
      EXPECT_GT(moment.shots, m == 0 ? 0 : 3) << moment.name << ": a moment with bullets";
      EXPECT_GT(DistinctColours(moment.picture), 300) << moment.name;
      PutTile(moment.picture, sheet, sheetWidth, stage * kTile, m * kTile);
    }
  }
  EXPECT_TRUE(
      vxo::test::WritePng(ScreensDir() / "level_moments.png", sheetWidth, sheetHeight, sheet));
}

}  // namespace
}  // namespace levels
