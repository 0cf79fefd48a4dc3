#pragma once
// The real program run headless, frame by frame: the entry's start-up (config, kit, resources,
// score table) on a chosen back end with the virtual clock, in a fresh folder holding the
// generated data set's archives, and a stand-in title that opens the game through the scene
// stack exactly as the title does (g_startStage, g_gameMode, g_replaySlot, then the game scene in
// a new group). The pad is scripted frame by frame as virtual buttons on their configured keys.
//
// Each run starts from the state of a fresh program: both generators as at start-up, the input
// state, the scene stack, the volley counter and the animation sets.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "kit/base/clock.h"
#include "kit/system.h"

class CL_GAME;

namespace replay_check {

// Held virtual buttons: bit i for virtual button i (VB_UP .. VB_STOP).
using HeldButtons = std::uint16_t;
inline constexpr HeldButtons Button(int vb) {
  return static_cast<HeldButtons>(1u << vb);
}

struct GameStart {
  int stage = 0;
  std::uint16_t mode = 0;  // g_gameMode
  int replaySlot = 0;      // g_replaySlot
};

class HeadlessGame {
 public:
  // runDir: the build's run folder with data.dat, data2.dat and data3.dat ($VXO_RUN_DIR wins).
  explicit HeadlessGame(const std::string& runDir, kit::Backend backend = kit::Backend::Null);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // False when the run folder holds no data set (the caller skips).
  bool HasData() const { return hasData_; }
  // The folder the program runs in (the current directory while this object lives).
  const std::string& Folder() const { return folder_; }

  // Scenes registered beside the game's own at every Start (the menus, where a run wants them).
  void AlsoRegister(std::function<void()> registerScenes) {
    registerScenes_ = std::move(registerScenes);
  }

  // Starts the program and queues the game for start. False when the kit does not start.
  bool Start(const GameStart& start);
  // One shell frame with these buttons held, then one step of the scene stack. False once the
  // program has ended (its last group closed).
  bool Step(HeldButtons held);
  // Whether the last Step ran one update of the game screen, and how many ran since it started.
  bool GameUpdated() const { return gameUpdated_; }
  int GameUpdates() const { return gameUpdates_; }
  // The running game, or null.
  CL_GAME* Game() const;
  // Shell frames stepped since Start.
  int ShellFrames() const { return shellFrames_; }

  kit::clock::VirtualClock& Clock() { return clock_; }

 private:
  void Stop();
  class RunFolder;
  std::unique_ptr<RunFolder> dir_;
  std::string folder_;
  bool hasData_ = false;
  bool started_ = false;
  bool ended_ = false;
  bool gameUpdated_ = false;
  int gameUpdates_ = 0;
  int shellFrames_ = 0;
  kit::Backend backend_;
  std::function<void()> registerScenes_;
  kit::clock::VirtualClock clock_;
};

// The pause menu as a stand-in where the menus are not linked: it shows for `frames` frames and
// returns to the game. Registered for SceneKind::Pause by Install; Uninstall removes it.
struct PauseStandIn {
  static void Install(int frames);
  static void Uninstall();
  static int Opened();  // pauses opened since Install
};

}  // namespace replay_check
