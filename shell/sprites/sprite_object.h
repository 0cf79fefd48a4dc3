#pragma once
// The 2-D sprite object every moving thing on screen is built from, with its two scripting aids:
// tweens (write a value into a field after N frames) and links (copy another field plus a constant
// every frame), the two tween planners and a few small geometry helpers.
#include <cstdint>

constexpr int kTweenSlotCount = 8;
constexpr int kLinkSlotCount = 5;

// What a tween writes into its target.
enum TweenType : int {
  kTweenByte = 0,    // std::uint8_t: 1 when the value is non-zero, else 0
  kTweenInt = 1,     // int: the value truncated
  kTweenDouble = 2,  // double: the value as is
};

// A timed setter. Frames left counts down once per StepTweens; the write happens on the step after
// it reached 0, so a tween of N frames is applied in the (N + 1)-th StepTweens after AddTween.
struct TWEEN_SLOT {
  std::uint8_t active;
  int framesLeft;
  int valueType;
  void* target;
  double value;
};

// A per-frame copy: every StepLinks, *target = *source + value.
struct LINK_SLOT {
  std::uint8_t active;
  double* target;
  const double* source;
  double value;
};

// A request finding no free slot is dropped; frames < 0 is ignored.
void AddTween(TWEEN_SLOT* slots, void* target, double value, int type, int frames);
void StepTweens(TWEEN_SLOT* slots);
void ClearTweens(TWEEN_SLOT* slots);
void AddLink(LINK_SLOT* links, double* target, const double* source, double value);
void StepLinks(LINK_SLOT* links);
void ClearLinks(LINK_SLOT* links);

// Angles are radians with screen y pointing down: a positive angle turns clockwise and 3π/2
// points up. Every field is a plain field: tweens, links and the game's scripts write them through
// pointers.
class CL_SEQUENCE_OBJECT {
 public:
  CL_SEQUENCE_OBJECT();
  virtual ~CL_SEQUENCE_OBJECT();
  CL_SEQUENCE_OBJECT(const CL_SEQUENCE_OBJECT&) = delete;
  CL_SEQUENCE_OBJECT& operator=(const CL_SEQUENCE_OBJECT&) = delete;

  virtual void Init() {}
  virtual void Reset() {}
  // 1 stops this step at once (no motion, no drawing, the frame counter stays).
  virtual int Update() { return 0; }
  // Runs after the motion; 1 skips the drawing (and the frame counter stays).
  virtual int PostUpdate() { return 0; }
  virtual void Step();
  virtual void Draw();

  // Every field back to its default (the owned image is deleted), then Init and Reset. This is how
  // pooled objects are reactivated.
  void Clear();
  void Move();
  // Uses another image, which the object does not own; an owned one is deleted first.
  void SetGraph(int newGraph);

  std::uint8_t active = 0;
  int frameCounter = 0;
  double x = 0, y = 0;
  double prevX = 0, prevY = 0;
  double baseX = 0, baseY = 0;
  double speed = 0, direction = 0, turnRate = 0, accel = 0, accelDirection = 0;
  double orbitRadius = 0, orbitRadiusSpeed = 0, orbitRadiusAccel = 0;
  double orbitAngle = 0, orbitAngleSpeed = 0, orbitAngleAccel = 0;
  double offsetX = 0, offsetY = 0;
  std::uint8_t ownsGraph = 0;
  std::uint8_t faceMovement = 0;
  std::uint8_t drawAboutCentre = 1;  // 1: the image's centre sits at (x, y); 0: its top-left
  int graph = -1;
  int width = 0, height = 0;
  int blendMode = 1;  // 0 none, 1 alpha, 2 additive
  double angleAccel = 0, angleSpeed = 0, angle = 0;
  double scaleAccel = 0, scaleSpeed = 0, scale = 1.0;
  double alphaAccel = 0, alphaSpeed = 0, alpha = 255.0;  // opacity, or the additive parameter
  double red = 255.0, green = 255.0, blue = 255.0;
  LINK_SLOT links[kLinkSlotCount] = {};
  TWEEN_SLOT tweens[kTweenSlotCount] = {};
};

// Moves the object's base (not its drawn position) to (x, y) in `frames` steps: uniform,
// decelerating, accelerating from rest, or accelerating then decelerating (both flags, or any
// other pair). frames <= 0 places the base at once; a single frame always moves uniformly.
void TweenMoveTo(CL_SEQUENCE_OBJECT& object, int frames, double x, double y, int decelerate,
                 int accelerate);
// Moves a value whose owner adds *acceleration to *speed and *speed to the value every step, by
// `distance` in `frames` steps, with the same four profiles. frames <= 1 moves uniformly in one
// step.
void TweenValue(int frames, double* speed, double distance, int decelerate, int accelerate,
                double* acceleration, TWEEN_SLOT* slots);

// Into [-π, π]; π and -π come back unchanged.
double WrapAngle(double a);
// One draw of the game's generator: -n .. n + 1 for a whole n (the upper end is one past n).
int RandomOffset(double n);
// 1 when (px, py) lies in the closed rectangle from (rx, ry) spanning (w, h), either sign.
int PointInRect(double px, double py, double rx, double ry, double w, double h);
// 1 when segment P1-P2 meets P3-P4; touching and collinear segments count as crossing.
int SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4);
