#pragma once
// Every object of a running game, in fixed pools: the player, its shots, the bullets, bits,
// enemies, lasers, items, the boss and the effects. It lives inside the game screen and is reached
// everywhere through g_objectWorld. Each frame the game screen runs it: the boss timeline and the
// stage's enemy rows, every pool stepped in two passes by layer (the other layer first, then the
// player's), the lasers drawn as one triangle batch, then the collisions; the items run later,
// after the HUD.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/actors/bit.h"
#include "game/actors/bullet.h"
#include "game/actors/item.h"
#include "game/actors/laser.h"
#include "game/actors/player.h"
#include "game/actors/shot.h"
#include "game/boss/boss.h"
#include "game/effects/effect_pool.h"
#include "game/enemy/enemy.h"
#include "game/world/object_pool.h"
#include "kit/gfx.h"
#include "shell/scenes/scene.h"

inline constexpr int kShotPoolSize = 200;
inline constexpr int kBulletPoolSize = 2000;
inline constexpr int kBitPoolSize = 50;
inline constexpr int kEnemyPoolSize = 100;
inline constexpr int kLaserPoolSize = 100;
inline constexpr int kItemPoolSize = 2000;
// One vertex buffer for all lasers, kept for the whole run: 6,000 segments of two triangles.
inline constexpr int kLaserBatchVertices = 36000;
inline constexpr int kStageStartTimer = -240;

// What the world asks of the game screen that runs it; with none attached (tests) the flashes and
// the result start go nowhere.
class WorldHost {
 public:
  virtual ~WorldHost() = default;
  // The red flashes of the boss warning are drawn by the game scene's overlay.
  virtual void SetWarningFlash() = 0;
  // The boss's own flashes (its entry in red, its death in white) on the same overlay.
  virtual void ShowOverlay(const SCENE_OVERLAY& /*overlay*/) {}
  // The result screen starts.
  virtual void StartResult() = 0;
  // The stage being played (the boss warning shows its boss).
  virtual int StageIndex() const = 0;
  // Holds the pause and a replay's exit for this many frames.
  virtual void SetPauseCountdown(int frames) = 0;
  // The stage background's phase (a sentinel enemy turned boss) and its own shake (a rock).
  virtual void SetBackgroundPhase(int phase) = 0;
  virtual void ShakeBackground(double magnitude, double decay, double frames) = 0;
};

struct OBJECT_WORLD {
  OBJECT_WORLD();
  ~OBJECT_WORLD();
  OBJECT_WORLD(const OBJECT_WORLD&) = delete;
  OBJECT_WORLD& operator=(const OBJECT_WORLD&) = delete;

  // Game start: becomes g_objectWorld and the shell's layer world; the player gets its game-start
  // values, every other object and the effect pool are cleared.
  void Reset();
  // Stage start: timer -240; the player's stage-start values; every other object inactive.
  void ClearAll();
  // One frame of play (everything but the items).
  void Run();
  // One frame of the items, after the HUD.
  void RunItems();
  void DrawLasers();
  void CheckCollisions();
  bool IsPlayerHit();
  // The stage rows due at the current timer.
  void SpawnStageEnemies();
  // An item at (x, y) in a layer; null when none is free.
  CL_ITEM* SpawnItem(double x, double y, int layer);
  // The bullets and lasers of a dying enemy or bit lose their owner.
  void ForgetOwner(const CL_OBJECT_DATA& owner);
  // Called by the game screen after each stage table load: rows the game cannot spawn (an enemy
  // type outside the type table or past the animation sets) are marked to be skipped, each
  // logged once.
  void ValidateStageRows();
  // Unhooks the world from the shell and the globals (teardown).
  void Detach();

  int PlayerLayer() const { return player.layer; }

  int stageTimer = kStageStartTimer;
  std::uint8_t hold = 0;
  CL_PLAYER player;
  OBJECT_POOL<CL_SHOT, kShotPoolSize> shots;
  OBJECT_POOL<CL_BULLET, kBulletPoolSize> bullets;
  OBJECT_POOL<CL_BIT, kBitPoolSize> bits;
  int activeBitCount = 0;  // bits active when the bit pool was stepped this frame
  OBJECT_POOL<CL_ENEMY, kEnemyPoolSize> enemies;
  OBJECT_POOL<CL_LASER, kLaserPoolSize> lasers;
  OBJECT_POOL<CL_ITEM, kItemPoolSize> items;
  CL_BOSS boss;
  EFFECT_POOL effects;

  // Not owned; the game screen attaches itself.
  WorldHost* host = nullptr;
  // Per stage row: 1 = skip (a row the game cannot spawn). Rebuilt at every stage load.
  std::vector<std::uint8_t> skippedRows;
  // Segments that did not fit into the laser batch on the last frame (0 on an ordinary frame).
  int droppedLaserSegments = 0;
  // The vertices the last laser batch drew.
  std::span<const kit::gfx::Vertex> LaserBatch() const {
    return {laserBatch_.data(), static_cast<std::size_t>(laserBatchUsed_)};
  }

 private:
  void RunBossTimeline();
  void WarningFlash();
  std::vector<kit::gfx::Vertex> laserBatch_;
  int laserBatchUsed_ = 0;
  class Seams;
  std::unique_ptr<Seams> seams_;  // the world as the shell's layer world and the effects' world
};

extern OBJECT_WORLD* g_objectWorld;

// Whether an object is in the player's layer (every object is, while no world runs).
inline bool InPlayersLayer(const CL_OBJECT_DATA& object) {
  return g_objectWorld == nullptr || object.layer == g_objectWorld->player.layer;
}

// Every active bullet: one in the player's layer drops an item; all are killed.
void CancelBullets();
// Whether the object's position lies inside the inner half of the laser's outline.
bool LaserHitsObject(const CL_OBJECT_DATA& object, const CL_LASER& laser);
// Both active, same layer, both frame counters above 0, neither with no-collision set.
bool MayTouch(const CL_OBJECT_DATA& a, const CL_OBJECT_DATA& b);
// (ra sa + rb sb)² > dx² + dy²: equal distance is no hit.
bool CirclesOverlap(const CL_OBJECT_DATA& a, const CL_OBJECT_DATA& b);
