#pragma once
// The base of every game object (player, shots, bullets, lasers, bits, enemies, the boss, items,
// effects) and of the menu cells: the sprite object plus a layer with layer-aware drawing, a
// visibility switch, an animation player, five free value channels for scripts, hit points, a hit
// radius and a no-collision switch.
#include <cstdint>

#include "shell/sprites/anim.h"
#include "shell/sprites/sprite_object.h"

constexpr int kValueChannels = 5;

class CL_OBJECT_DATA;

// What a game object's Draw needs of the running game world. The game lives above the shell, so it
// installs its world here while one runs; with none installed every object counts as being in the
// player's layer and no afterimage is spawned.
class LayerWorld {
 public:
  virtual ~LayerWorld() = default;
  // 0 = REAL, 1 = VIRTUAL.
  virtual int PlayerLayer() const = 0;
  // The afterimage effect of an animated object drawn outside the player's layer.
  virtual void SpawnAfterimage(CL_OBJECT_DATA& source) = 0;
};

// The caller keeps ownership; nullptr uninstalls.
void InstallLayerWorld(LayerWorld* world);
LayerWorld* InstalledLayerWorld();

class CL_OBJECT_DATA : public CL_SEQUENCE_OBJECT {
 public:
  CL_OBJECT_DATA() = default;

  // The game-object defaults; the animation player is left to the type appliers.
  void Init() override;
  // Spawn delay and early stop: a negative frame counter only counts up (links still run), and an
  // Update that pushes the counter below -40 ends the step there.
  void Step() override;
  // Draws the graph (or, in the other layer, the alternate graph, dimmed when the option is on),
  // or the animation player's frame; an animated object in the other layer leaves an afterimage.
  void Draw() override;
  virtual void Kill() {}
  virtual void Clear() { CL_SEQUENCE_OBJECT::Clear(); }

  int altGraph = -1;       // drawn while the object is outside the player's layer
  std::uint8_t layer = 0;  // 0 REAL, 1 VIRTUAL
  std::uint8_t visible = 1;
  ANIM_PLAYER anim{};  // used when graph is -1
  double channelValue[kValueChannels] = {};
  double channelSpeed[kValueChannels] = {};
  double channelAccel[kValueChannels] = {};
  std::uint8_t noCollision = 0;
  double hitPoints = 1.0;
  double hitRadius = 0.0;

 private:
  void DrawImageAtCentre(int image) const;
};
