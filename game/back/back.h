#pragma once
// The stage backgrounds: a 3-D scene (or, for the title, a 2-D glow pattern) rendered once per
// frame into the background's own picture screen and copied, stretched and shaken, into the work
// screen before the game objects are drawn over it.
//
// In the REAL layer the models wear their own textures; in VIRTUAL every model texture is replaced
// by a glow pattern built each frame from 50 drifting particles, and a layer switch crossfades the
// two looks over 30 frames.
#include <cstdint>
#include <memory>

#include "shell/sprites/object3d.h"
#include "shell/sprites/sprite_object.h"

// One drifting glow particle of the pattern.
struct GLOW_PARTICLE {
  std::uint8_t active = 0;
  int red = 255, green = 255, blue = 255;
  int graph = -1;
  int blendMode = 2;  // additive
  int frameCounter = 0;
  double alpha = 255;    // opacity, 0-255
  double x = 0, y = 0;   // pixels, each kept within -64..192
  double speed = 0;      // pixels per frame
  double direction = 0;  // of motion, radians
  double angle = 0;      // of drawing, radians
  double scale = 1;

  // Moves, wraps with a period of 256 and draws itself into the current target.
  void Step();
  // The same move without the drawing.
  void Move();
};

// One texture of a bound model and the render screen of its size that stands in for it.
struct TEXTURE_ENTRY {
  int graph = -1;  // the model's own texture image
  int width = 0, height = 0;
  int screen = -1;  // the render screen
  // The layer fade the screen was last painted at, -1 before the first painting. At fade 0 the
  // screen holds the model's own texture alone, which no frame changes.
  int paintedFade = -1;
};

// A loaded model and its textures, each replaced by a render screen that the background paints
// every frame (the layer crossfade).
class MODEL_ENTRY {
 public:
  MODEL_ENTRY() = default;
  ~MODEL_ENTRY();  // gives the loaded model its own textures back, deletes the render screens
  MODEL_ENTRY(const MODEL_ENTRY&) = delete;
  MODEL_ENTRY& operator=(const MODEL_ENTRY&) = delete;

  void Bind(int loadedModel);

  int model = -1;
  int textureCount = 0;
  std::unique_ptr<TEXTURE_ENTRY[]> textures;
};

class CL_BACK {
 public:
  static constexpr int kGlowParticleCount = 50;
  static constexpr int kScratchSize = 384;
  static constexpr int kGlowSize = 128;
  static constexpr int kFadeFrames = 30;

  CL_BACK() = default;
  virtual ~CL_BACK();
  CL_BACK(const CL_BACK&) = delete;
  CL_BACK& operator=(const CL_BACK&) = delete;

  // Once, right after creation: screens (first time only), fog, tweens, camera, glow, Setup.
  void Init();
  // One frame: Update, tweens, camera, layer fade, glow, crossfade, Draw, the stretched copy.
  void Run();

  // ---- virtual slots, in this order ----
  virtual void Update() {}
  virtual void SetPhase(int) {}
  virtual void Draw() {}  // into the picture screen
  virtual void Setup() {}
  virtual void PreRun() {}

  // ---- operations for the stage classes ----
  void AllocModelTable(int n);
  // A duplicate of entry index's model wearing the entry's render screens.
  int DuplicateModel(int index);
  void InitGlow();
  void DrawGlow();
  void StepShake();
  void CrossfadeTextures();

  int modelCount = 0;
  std::uint8_t fixedLayer = 0;  // set by the title: the shown layer is never the player's
  // Set by the title, whose picture shows the glow pattern every frame; elsewhere the pattern is
  // seen only through the crossfade, so it is drawn only while the layer fade is under way.
  std::uint8_t glowInPicture = 0;
  int frameCounter = 0;         // Runs completed since Init
  std::uint8_t shownLayer = 0;  // 0 REAL, 1 VIRTUAL
  int layerFade = 0;            // 0 the REAL look .. 30 the VIRTUAL look
  int phase = -1;               // the last value SetPhase accepted
  CL_CAMERA camera;
  int scratchScreen = -1;  // 384 x 384
  int glowScreen = -1;     // 128 x 128
  int glowTile = -1;       // 128 x 128
  int pictureScreen = -1;  // 640 x 480, or 320 x 240 at the reduced qualities
  GLOW_PARTICLE glow[kGlowParticleCount];
  std::unique_ptr<MODEL_ENTRY[]> models;
  TWEEN_SLOT tweens[kTweenSlotCount] = {};
  // The shake: a caller writes magnitude, decay and framesLeft.
  double shakeX = 0, shakeY = 0, shakeMagnitude = 0, shakeDecay = 0, shakeFramesLeft = 0;
};

// Stage 0-3 makes that stage's background (full or reduced by the graphics quality), -1 the
// title's. Any other number gives null. The caller owns the object.
CL_BACK* CreateBackground(int stage);
