#pragma once
// The automatic pilot: each game frame it reads the world (the ship, bullets, lasers, enemies and
// the boss, each in its layer) and chooses the virtual buttons to hold for the next frame.
//
// It looks a few frames ahead: every bullet and laser near the ship is carried forward with its
// own motion, every enemy and the boss with the step it made last, and each candidate move (the
// eight directions and standing still, at full and at slow speed, held for the whole look-ahead or
// only for its first frames) is scored by the hits and near misses it would meet, plus a small
// pull towards a place under the nearest target. The safest move wins; the layer switch is used
// when the other layer is clearly safer, or when only the other layer has enemies to shoot.
//
// It is a tool of the tests and of the build, never part of the game: it reads the world and
// nothing else, keeps its own small state, draws from no generator and reads no clock, so the
// same game gives the same buttons every time.
#include <array>
#include <cstdint>

#include "autoplay/headless_game.h"

struct OBJECT_WORLD;

namespace autoplay {

using replay_check::HeldButtons;

class Pilot {
 public:
  // The buttons to hold for the next game update, from the world as the last update left it.
  HeldButtons Choose(const OBJECT_WORLD& world);

  static constexpr int kLasers = 100;  // the world's laser pool

  // Layer switches asked for so far.
  int LoginPresses() const { return loginPresses_; }

 private:
  static constexpr int kNoFrame = -1000000;
  // Each laser slot's angle and frame counter when last seen: a beam's turn a frame.
  std::array<double, kLasers> beamAngles_{};
  std::array<int, kLasers> beamFrames_ = MakeUnseen();
  static constexpr std::array<int, kLasers> MakeUnseen() {
    std::array<int, kLasers> frames{};
    frames.fill(kNoFrame);
    return frames;
  }
  bool loginHeld_ = false;  // LOGIN was held last frame: release it, so the next press counts
  int loginPresses_ = 0;
};

}  // namespace autoplay
