// The whole program headless: the real entry on the null back end with a virtual clock, the real
// game and menus, and a scripted player. Title -> GAME START -> play -> pause -> back to the game
// -> the last life lost -> continue's EXIT -> game over -> SAVE REPLAY ? -> YES -> slot 4 -> the
// title -> REPLAY -> slot 4 -> stage 1: the playback repeats the recorded game frame for frame,
// and the files written hold exactly what the game kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "front/front_scenes.h"
#include "front/ingame/ingame_menus.h"
#include "front/title/title_screens.h"
#include "game/screen/game.h"
#include "game/world/object_world.h"
#include "kit/base/clock.h"
#include "kit/base/log.h"
#include "kit/base/random.h"
#include "kit/input.h"
#include "kit/system.h"
#include "shell/codec/score_record.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/loop/main_loop.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"
#include "shell/saved/score.h"
#include "shell/scenes/scene.h"
#include "shell/scenes/scene_opening.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The virtual clock, calling the script once per composed frame (the pacer sleeps every pass).
class ScriptedClock final : public kit::clock::Source {
 public:
  explicit ScriptedClock(std::function<void()> onFrame) : onFrame_(std::move(onFrame)) {}
  std::int64_t MonotonicUs() override { return inner_.MonotonicUs(); }
  void SleepUs(std::int64_t us) override {
    inner_.SleepUs(us);
    if (g_frameCounter != lastFrame_) {
      lastFrame_ = g_frameCounter;
      onFrame_();
    }
  }
  kit::clock::DateTime LocalTime() override { return inner_.LocalTime(); }

 private:
  kit::clock::VirtualClock inner_;
  std::function<void()> onFrame_;
  int lastFrame_ = -1;
};

template <typename Scene>
Scene* Top() {
  return dynamic_cast<Scene*>(g_sceneStack.CurrentScene());
}

template <typename Scene>
bool TopReady() {
  Scene* scene = Top<Scene>();
  // Nothing is done while a blocking fade holds the game still.
  return scene != nullptr && scene->ready == 1 && g_frameCounter >= g_screenFade.end;
}

std::uint64_t WorldHash() {
  const CL_PLAYER& player = g_objectWorld->player;
  std::uint64_t h = kit::rng::GameGenerator().StateHash();
  const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  // The standard generator is left out: the game reseeds it before every use it depends on.
  mix(static_cast<std::uint64_t>(player.x * 1024));
  mix(static_cast<std::uint64_t>(player.y * 1024));
  mix(static_cast<std::uint64_t>(player.score));
  mix(static_cast<std::uint64_t>(player.hitPoints));
  mix(static_cast<std::uint64_t>(g_objectWorld->stageTimer));
  return h;
}

// A step of the script: the key to press once the condition holds (-1: an action, no key).
struct ScriptStep {
  const char* what;
  std::function<bool()> when;
  int key;
  std::function<void()> action;
};

TEST(FrontRun, ATitleToReplayRoundTripThroughTheRealEntry) {
  const char* runDir = std::getenv("VXO_RUN_DIR");
  if (runDir == nullptr || !fs::exists(fs::path(runDir) / "data.dat")) {
    GTEST_SKIP() << "no generated data set in VXO_RUN_DIR";
  }
  vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
  for (const char* archive : {"data.dat", "data2.dat", "data3.dat"}) {
    fs::create_symlink(fs::path(runDir) / archive, archive);
  }
  fs::create_directory("replay");

  constexpr int kSlot = 4;
  int killIndex = -1;
  bool playback = false;
  std::map<int, std::uint64_t> recorded, played;
  std::vector<std::uint8_t> expectedReplay;
  int heldKey = -1;
  int restFrames = 0;

  const auto downTo = [](auto* scene, int item) { return scene->grid.cursorItem < item; };
  std::vector<ScriptStep> script = {
      {"title: GAME START", [] { return TopReady<CL_TITLE_MAIN>(); }, kit::input::kZ, {}},
      {"game: pause",
       [] { return TopReady<CL_GAME>() && g_game->frameCounter > 300 && g_game->countdown <= 0; },
       kit::input::kEsc,
       {}},
      {"pause: GAMESTART", [] { return TopReady<CL_MENU_STOP>(); }, kit::input::kZ, {}},
      {"game: the last life goes", [] { return TopReady<CL_GAME>() && g_game->frameCounter > 420; },
       -1,
       [&] {
         killIndex = g_game->replay.frameIndex;
         g_objectWorld->player.hitPoints = 1;
         g_objectWorld->player.Kill();
       }},
      {"continue: down to EXIT", [] { return TopReady<CL_MENU_CONT>(); }, kit::input::kDown, {}},
      {"continue: EXIT",
       [] { return TopReady<CL_MENU_CONT>() && Top<CL_MENU_CONT>()->grid.cursorItem == 1; },
       kit::input::kZ,
       {}},
      {"SAVE REPLAY ?: YES", [] { return TopReady<CL_MENU_REPLAY>(); }, kit::input::kZ, {}},
  };
  for (int i = 0; i < kSlot; ++i) {
    script.push_back({"chooser: down",
                      [&, i] {
                        return TopReady<CL_MENU_REPLAYSAVE>() &&
                               downTo(Top<CL_MENU_REPLAYSAVE>(), i + 1);
                      },
                      kit::input::kDown,
                      {}});
  }
  script.push_back(
      {"chooser: slot 4",
       [] {
         return TopReady<CL_MENU_REPLAYSAVE>() &&
                Top<CL_MENU_REPLAYSAVE>()->grid.cursorItem == kSlot;
       },
       kit::input::kZ,
       [&] { expectedReplay = replay_record::Encode(g_scoreTable.current, g_game->replay); }});
  for (int i = 0; i < 3; ++i) {
    script.push_back(
        {"title: down to REPLAY",
         [&, i] { return TopReady<CL_TITLE_MAIN>() && downTo(Top<CL_TITLE_MAIN>(), i + 1); },
         kit::input::kDown,
         {}});
  }
  script.push_back(
      {"title: REPLAY",
       [] { return TopReady<CL_TITLE_MAIN>() && Top<CL_TITLE_MAIN>()->grid.cursorItem == 3; },
       kit::input::kZ,
       {}});
  for (int i = 0; i < kSlot; ++i) {
    script.push_back(
        {"replay list: down",
         [&, i] { return TopReady<CL_TITLE_REPLAY>() && downTo(Top<CL_TITLE_REPLAY>(), i + 1); },
         kit::input::kDown,
         {}});
  }
  script.push_back({"replay list: slot 4",
                    [] {
                      return TopReady<CL_TITLE_REPLAY>() &&
                             Top<CL_TITLE_REPLAY>()->grid.cursorItem == kSlot;
                    },
                    kit::input::kZ,
                    {}});
  script.push_back({"replay stages: STAGE 1", [] { return TopReady<CL_TITLE_REPLAY2>(); },
                    kit::input::kZ, [&] { playback = true; }});
  script.push_back({"playback: leave after the recorded frames",
                    [&] { return TopReady<CL_GAME>() && g_game->replay.frameIndex > killIndex; },
                    kit::input::kZ,
                    {}});
  script.push_back(
      {"replay stages: back", [] { return TopReady<CL_TITLE_REPLAY2>(); }, kit::input::kX, {}});
  script.push_back(
      {"replay list: back", [] { return TopReady<CL_TITLE_REPLAY>(); }, kit::input::kX, {}});
  for (int i = 0; i < 3; ++i) {
    script.push_back(
        {"title: down to EXIT",
         [&, i] { return TopReady<CL_TITLE_MAIN>() && downTo(Top<CL_TITLE_MAIN>(), 4 + i); },
         kit::input::kDown,
         {}});
  }
  script.push_back(
      {"title: EXIT",
       [] { return TopReady<CL_TITLE_MAIN>() && Top<CL_TITLE_MAIN>()->grid.cursorItem == 6; },
       kit::input::kZ,
       {}});

  std::size_t next = 0;
  int frames = 0;
  constexpr int kMaxFrames = 20000;
  ScriptedClock clock([&] {
    if (++frames > kMaxFrames) {
      kit::PostQuit();
      return;
    }
    // The world after each stage frame, by its place in the stage's recording.
    if (g_game != nullptr && g_objectWorld != nullptr && Top<CL_GAME>() == g_game &&
        g_game->replay.currentStage == 0) {
      (playback ? played : recorded)[g_game->replay.frameIndex] = WorldHash();
    }
    // A press lasts one frame, and a frame with the key up follows before the next one: the
    // counter of a key pressed again right after its release frame would not read 1.
    if (heldKey != -1) {
      kit::input::ScriptKey(heldKey, false);
      heldKey = -1;
      restFrames = 1;
      return;
    }
    if (restFrames > 0) {
      --restFrames;
      return;
    }
    if (next >= script.size() || !script[next].when()) return;
    if (script[next].action) script[next].action();
    if (script[next].key != -1) {
      kit::input::ScriptKey(script[next].key, true);
      heldKey = script[next].key;
    }
    ++next;
  });

  kit::log::SetQuiet(true);
  kit::clock::Install(&clock);
  kit::SetBackend(kit::Backend::Null);
  g_sceneStack.Clear();
  ClearSceneFactories();
  RegisterGameScenes();
  RegisterFrontScenes();
  kit::input::ScriptBegin();
  const int result = WinMain();
  kit::input::ScriptEnd();
  kit::clock::Install(nullptr);
  kit::log::SetQuiet(false);
  ClearSceneFactories();

  ASSERT_EQ(result, 0);
  ASSERT_EQ(next, script.size()) << "the script stopped at: "
                                 << (next < script.size() ? script[next].what : "");
  EXPECT_LE(frames, kMaxFrames) << "the program ended through EXIT";
  EXPECT_TRUE(g_sceneStack.Empty());

  // The playback repeats the game up to the frame whose life was taken by the script.
  ASSERT_GT(killIndex, 300);
  int compared = 0;
  for (const auto& [index, hash] : recorded) {
    if (index >= killIndex) break;
    const auto it = played.find(index);
    ASSERT_NE(it, played.end()) << "frame " << index << " was not played back";
    ASSERT_EQ(it->second, hash) << "the playback differs first at frame " << index;
    ++compared;
  }
  EXPECT_GT(compared, 300);

  // The files, byte for byte.
  EXPECT_EQ(vxo::test::ReadFileBytes(ReplayFilePath(kSlot)), expectedReplay);
  REPLAY_DATA saved;
  ASSERT_TRUE(LoadReplayFile(saved, kSlot));
  EXPECT_EQ(saved.header.stage, -1) << "the game ended in stage 1";
  EXPECT_EQ(saved.stages[0].frameCount, static_cast<int>(saved.stages[0].input.size()));
  const score_record::FileBytes score = score_record::EncodeScoreFile(g_scoreTable);
  EXPECT_EQ(vxo::test::ReadFileBytes(kScoreFileName),
            std::vector<std::uint8_t>(score.begin(), score.end()));
  EXPECT_EQ(vxo::test::ReadFileBytes(kConfigFileName).size(), 48u);
}

}  // namespace
