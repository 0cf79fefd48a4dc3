/*
 * Checks that all three archives exist in the run folder and, if so, makes a fresh folder holding
 * links to them plus a replay folder. Start sets up the program's global state: quiet logging, the
 * virtual clock, the back end, reset random generators, empty scenes and input, and TitleStandIn
 * as the first scene; then it runs InitGame. Each Step turns the held bits into scripted key
 * presses, runs one frame and steps the scene stack. Stop undoes Start's global setup; it runs
 * from the destructor or after a failed InitGame, and does nothing when not started.
 */
#include "tests/levels/stage_run.h"

#include <filesystem>

#include "game/actors/shot.h"
#include "game/screen/game.h"
#include "kit/base/log.h"
#include "kit/base/random.h"
#include "kit/input.h"
#include "shell/loop/boot_to_title.h"
#include "shell/loop/input.h"
#include "shell/loop/main_loop.h"
#include "shell/saved/game_mode.h"
#include "shell/scenes/scene.h"
#include "shell/scenes/scene_opening.h"
#include "tests/support/temp_dir.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

// All three must exist for hasData_ to hold; each is linked into the folder under the same name.
constexpr const char* kArchives[] = {"data.dat", "data2.dat", "data3.dat"};

// Opens the game on its first update as the title's GAME START does, at the chosen stage, and
// ends the program when it is current again.
class TitleStandIn final : public CL_SEQUENCE_DATA1 {
 public:
  explicit TitleStandIn(int stage) : stage_(stage) {}
  // On its first update it sets the stage, normal mode and replay slot 0, then changes to the game
  // scene. When it runs again, the game scene has left the stack, so it closes the scene group,
  // which ends the program and makes Step return false.
  void Update() override {
    if (opened_) {
      RequestCloseSceneGroup();
      return;
    }
    opened_ = true;
    g_startStage = stage_;
    g_gameMode = kGameModeNormal;
    g_replaySlot = 0;
    ChangeScene(MakeScene(SceneKind::Game), 30, 30, 1);
  }

 private:
  int stage_;
  bool opened_ = false;
};

}  // namespace

// The links and the replay folder are made with relative paths, so they land in the current
// directory that exists once Folder has been made.
class StageRun::Folder {
 public:
  vxo::test::TempDir dir{vxo::test::TempDir::kEnter};
};

StageRun::StageRun(const std::string& runDir, kit::Backend backend) : backend_(backend) {
  // Starts true so that the loop can AND in each archive; one missing archive leaves hasData_
  // false, nothing is created, and Start refuses.
  hasData_ = true;
  for (const char* archive : kArchives)
    hasData_ = hasData_ && fs::exists(fs::path(runDir) / archive);
  if (!hasData_) return;
  folder_ = std::make_unique<Folder>();
  for (const char* archive : kArchives) {
    // The target is made absolute because a relative target would be resolved from the new folder,
    // not from runDir.
    fs::create_symlink(fs::absolute(fs::path(runDir) / archive), archive);
  }
  fs::create_directory("replay");
}

StageRun::~StageRun() {
  Stop();
}

void StageRun::Stop() {
  // Clearing started_ first makes a second call, such as the destructor's after a failed Start, do
  // nothing.
  if (!started_) return;
  started_ = false;
  g_sceneStack.Clear();
  kit::Shutdown();
  kit::input::ScriptEnd();
  SetFirstSceneFactory(nullptr);
  ClearSceneFactories();
  kit::clock::Install(nullptr);
  kit::log::SetQuiet(false);
}

bool StageRun::Start(int stage) {
  if (!hasData_ || started_) return false;
  kit::log::SetQuiet(true);
  kit::clock::Install(&clock_);
  kit::SetBackend(backend_);
  // Both generators go back to their default-constructed state, so every Start begins from the
  // same random sequences.
  kit::rng::GameGenerator() = kit::rng::Mt19937{};
  kit::rng::StdGenerator() = kit::rng::StdRand{};
  g_sceneStack.Clear();
  g_input = INPUT_STATE{};
  g_volleyCount = 0;
  ClearSceneFactories();
  RegisterGameScenes();
  SetFirstSceneFactory([stage] { return std::make_unique<TitleStandIn>(stage); });
  kit::input::ScriptBegin();
  started_ = true;
  ended_ = false;
  // A failed init still undoes everything set above, leaving started_ false for a later Start.
  if (InitGame() != 0) {
    Stop();
    return false;
  }
  return true;
}

CL_GAME* StageRun::Game() const {
  return g_game;
}

bool StageRun::Step(HeldButtons held) {
  if (!started_ || ended_) return false;
  // Every virtual button gets a press or a release each frame. For example, held = Held(2) presses
  // the key mapped to vb 2 and releases all the others.
  for (int vb = 0; vb < kVirtualButtons; ++vb) {
    kit::input::ScriptKey(g_input.vbKey[static_cast<std::size_t>(vb)], ((held >> vb) & 1u) != 0);
  }
  // Once either the frame fails or the scene stack reports 1, ended_ stays set and every later
  // Step returns false without running anything.
  if (RunFrame() != 0 || StepSceneStack() == 1) ended_ = true;
  return !ended_;
}

}  // namespace levels
