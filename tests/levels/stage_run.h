#pragma once
// The real program run headless at one stage of a normal game: the entry's start-up on a chosen
// back end with a virtual clock, in a fresh folder holding the generated data set's archives, and
// a stand-in title that opens the game at the stage as the title does. The pad is given per frame
// as held virtual buttons.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/base/clock.h"
#include "kit/system.h"

class CL_GAME;

namespace levels {

using HeldButtons = std::uint16_t;  // bit i for virtual button i
inline constexpr HeldButtons Held(int vb) {
  return static_cast<HeldButtons>(1u << vb);
}

class StageRun {
 public:
  // runDir: the build's run folder with data.dat, data2.dat and data3.dat.
  StageRun(const std::string& runDir, kit::Backend backend);
  ~StageRun();
  StageRun(const StageRun&) = delete;
  StageRun& operator=(const StageRun&) = delete;

  bool HasData() const { return hasData_; }
  // Starts the program and opens a normal game at the stage. False when the kit does not start.
  bool Start(int stage);
  // One shell frame with these buttons held, then one step of the scene stack. False once the
  // program has ended.
  bool Step(HeldButtons held);
  CL_GAME* Game() const;

 private:
  void Stop();
  class Folder;
  std::unique_ptr<Folder> folder_;
  bool hasData_ = false;
  bool started_ = false;
  bool ended_ = false;
  kit::Backend backend_;
  kit::clock::VirtualClock clock_;
};

}  // namespace levels
