#pragma once
// The ship. Its hit points are the lives; its layer byte is the layer every other object compares
// with. It also keeps the stage's counters the result screen rates (enemies destroyed and ended
// per layer), the score, ITEM, TIME BONUS and the continues used.
#include <cstdint>

#include "shell/sprites/object_data.h"

enum PlayerState : int {
  kPlayerPlaying = 0,
  kPlayerHit = 1,
  kPlayerFlyingIn = 2,
  kPlayerBlinking = 3,
  kPlayerGameOver = 4,
};

inline constexpr int kPlayerStartLives = 10;
inline constexpr int kLayerSwitchCooldown = 25;

class CL_PLAYER : public CL_OBJECT_DATA {
 public:
  CL_PLAYER() = default;

  // Game start: score 0, 10 lives, no continues, then the stage-start values.
  void Reset() override;
  int Update() override;
  // Keeps the ship inside the field (not while hit or flying in).
  int PostUpdate() override;
  // Hit: one life less, invisible and invulnerable, the hit state.
  void Kill() override;
  // Stage start: position, state and the stage's counters; lives, score and continues stay.
  void Clear() override;

  double& Lives() { return hitPoints; }
  // Adds points to the score, clamped to the int range.
  void AddScore(long long points);

  std::uint8_t slow = 0;
  std::uint8_t autoshot = 0;
  std::uint8_t switchPossible = 0;  // 1 when LOGIN would switch layers this frame
  int shotCounter = 0;              // frames of shooting, with the button-counter rule
  int state = kPlayerPlaying;
  int score = 0;
  int continuesUsed = 0;
  int item = 0;       // ITEM: items collected this stage
  int timeBonus = 0;  // TIME BONUS: this stage's boss time bonus
  int switchCooldown = 0;
  int realDestroyed = 0, virtualDestroyed = 0;
  int realEnded = 0, virtualEnded = 0;
  double defenseReal = 0, defenseVirtual = 0;  // percent
};

// One volley from the world's player.
void FirePlayerVolley();
