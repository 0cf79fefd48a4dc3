#include "autoplay/headless_game.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "autoplay/scratch_folder.h"
#include "game/actors/shot.h"
#include "game/screen/game.h"
#include "kit/base/log.h"
#include "kit/base/random.h"
#include "kit/input.h"
#include "shell/drawing/screen.h"
#include "shell/loop/boot_to_title.h"
#include "shell/loop/input.h"
#include "shell/loop/main_loop.h"
#include "shell/saved/game_mode.h"
#include "shell/scenes/scene.h"
#include "shell/scenes/scene_opening.h"
#include "shell/sprites/anim.h"

namespace replay_check {
namespace {

namespace fs = std::filesystem;

// Each of these must exist in the run directory, and each is linked under its bare name in the
// current directory.
constexpr const char* kArchives[] = {"data.dat", "data2.dat", "data3.dat"};

// Opens the game on its first update as the title does, and ends the program when it is current
// again (the game's group has closed).
class TitleStandIn final : public CL_SEQUENCE_DATA1 {
 public:
  explicit TitleStandIn(const GameStart& start) : start_(start) {}
  void Update() override {
    // On the second update the game scene has closed and this scene is current again, so the group
    // is ended.
    if (opened_) {
      RequestCloseSceneGroup();
      return;
    }
    opened_ = true;
    // The stage, mode and replay slot go into the globals before the game scene is made.
    g_startStage = start_.stage;
    g_gameMode = start_.mode;
    g_replaySlot = start_.replaySlot;
    ChangeScene(MakeScene(SceneKind::Game), 30, 30, 1);
  }

 private:
  GameStart start_;
  bool opened_ = false;
};

// These are shared with PauseStandIn. The first is how many frames a pause lasts, where 0 means no
// pause scene is registered. The second counts the pauses opened since Install.
int pauseFrames = 0;
int pausesOpened = 0;

class PauseScene final : public CL_SEQUENCE_DATA1 {
 public:
  PauseScene() { ++pausesOpened; }
  void Update() override {
    // The scene returns once frameCounter reaches pauseFrames - 1; for example, with pauseFrames 3
    // it returns at counter 2.
    if (frameCounter + 1 == pauseFrames) ReturnToPreviousScene();
  }
};

}  // namespace

class HeadlessGame::RunFolder {
 public:
  ScratchFolder dir;
};

HeadlessGame::HeadlessGame(const std::string& runDir, kit::Backend backend) : backend_(backend) {
  // A non-empty VXO_RUN_DIR overrides runDir.
  const char* env = std::getenv("VXO_RUN_DIR");
  const fs::path run = env != nullptr && *env != '\0' ? fs::path(env) : fs::path(runDir);
  hasData_ = true;
  // If any archive is missing, hasData_ ends false: no scratch folder is made and Start always
  // returns false.
  for (const char* archive : kArchives) hasData_ = hasData_ && fs::exists(run / archive);
  if (!hasData_) return;
  dir_ = std::make_unique<RunFolder>();
  folder_ = dir_->dir.Path().string();
  for (const char* archive : kArchives) fs::create_symlink(fs::absolute(run / archive), archive);
  fs::create_directory("replay");
}

HeadlessGame::~HeadlessGame() {
  Stop();
}

void HeadlessGame::Stop() {
  if (!started_) return;
  // The flag is cleared first, so a second Stop, including the destructor's, does nothing.
  started_ = false;
  g_sceneStack.Clear();
  kit::Shutdown();
  kit::input::ScriptEnd();
  SetFirstSceneFactory(nullptr);
  ClearSceneFactories();
  kit::clock::Install(nullptr);
  kit::log::SetQuiet(false);
}

bool HeadlessGame::Start(const GameStart& start) {
  if (!hasData_ || started_) return false;
  kit::log::SetQuiet(true);
  kit::clock::Install(&clock_);
  kit::SetBackend(backend_);
  // A fresh program's state.
  kit::rng::GameGenerator() = kit::rng::Mt19937{};
  kit::rng::StdGenerator() = kit::rng::StdRand{};
  g_sceneStack.Clear();
  g_input = INPUT_STATE{};
  g_volleyCount = 0;
  // The kit went down with the last run: sets left registered would keep that run's images.
  ResetAnimSets();
  ClearSceneFactories();
  RegisterGameScenes();
  if (registerScenes_) registerScenes_();
  // The pause scene is registered only after Install has given a positive count.
  if (pauseFrames > 0) {
    RegisterSceneFactory(SceneKind::Pause, [] { return std::make_unique<PauseScene>(); });
  }
  SetFirstSceneFactory([start] { return std::make_unique<TitleStandIn>(start); });
  kit::input::ScriptBegin();
  started_ = true;
  ended_ = false;
  gameUpdates_ = 0;
  shellFrames_ = 0;
  // When init fails, Stop takes back everything installed above.
  if (InitGame() != 0) {
    Stop();
    return false;
  }
  return true;
}

CL_GAME* HeadlessGame::Game() const {
  return g_game;
}

bool HeadlessGame::Step(HeldButtons held) {
  gameUpdated_ = false;
  if (!started_ || ended_) return false;
  // Bit vb of held presses or releases the key of virtual button vb; for example, held 0b101 holds
  // buttons 0 and 2.
  for (int vb = 0; vb < kVirtualButtons; ++vb) {
    kit::input::ScriptKey(g_input.vbKey[static_cast<std::size_t>(vb)], ((held >> vb) & 1u) != 0);
  }
  if (RunFrame() != 0) {
    ended_ = true;
    return false;
  }
  ++shellFrames_;
  // The game's Update runs in this step exactly when it is the active scene now: nothing in the
  // stack's step before its tick can change that.
  const CL_GAME* game = g_game;
  const bool willUpdate = game != nullptr && game->active == 1;
  // A 1 from the scene stack ends the run, yet the step still counts as a game update when the
  // game was active.
  if (StepSceneStack() == 1) ended_ = true;
  if (willUpdate) {
    gameUpdated_ = true;
    ++gameUpdates_;
  }
  return !ended_;
}

void PauseStandIn::Install(int frames) {
  // This also zeroes the opened count for the coming run.
  pauseFrames = frames;
  pausesOpened = 0;
}

void PauseStandIn::Uninstall() {
  pauseFrames = 0;
}

int PauseStandIn::Opened() {
  return pausesOpened;
}

}  // namespace replay_check
