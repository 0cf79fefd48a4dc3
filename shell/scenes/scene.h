#pragma once
// Scenes and the scene stack. Every screen (title menus, the game, the in-game menus) is a scene
// that the stack ticks once per frame. Scenes live in groups of up to 10, groups on a stack of up
// to 4; only the top group's scenes are ticked. Each transition is timed by two per-scene counters
// that rise and fall by one a frame, so each scene can draw its own fade from them; the stack
// changes only when the counters say a scene or a whole group has finished fading.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/sprites/sprite_object.h"

constexpr int kMaxSceneGroups = 4;
constexpr int kMaxScenesPerGroup = 10;
constexpr int kSceneObjectSlots = 10;  // own sprites per scene, shared sprites per group

using SceneObjects = std::array<CL_SEQUENCE_OBJECT*, kSceneObjectSlots>;

// A timed rectangle a scene may show over itself (the result screen's darkening).
struct SCENE_OVERLAY {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box corners in work-screen pixels
  int counter = 0;                     // frames the scene has been active since it was set
  int fadeInEnd = 0, holdEnd = 0, fadeOutEnd = 0;
  std::uint32_t colour = 0;  // packed screen colour
  int maxOpacity = 0;
  int blendMode = 0;
};

// Starts an overlay over the whole screen: fade in, hold, fade out (frames), at most opaque.
void SetSceneOverlay(SCENE_OVERLAY& overlay, int fadeIn, std::uint32_t colour, int hold,
                     int fadeOut);
// Draws it for its counter; nothing before it is set or once it has run out.
void DrawSceneOverlay(const SCENE_OVERLAY& overlay);

// The root of the scenes; nothing of its own.
class CL_FEED {
 public:
  virtual ~CL_FEED() = default;
};

// A scene. The eight hooks are empty here; the stack calls them as its state changes.
//
// Fade states (opening, closing), moved once per tick:
//   (1, 0) shown:   reveal rises to the fade-in; cover falls to -1
//   (0, 0) left:    reveal rises to the fade-in, then cover rises to the fade-out
//   (1, 1) closing: cover falls to -1, then reveal falls to -1, and the scene is deleted
class CL_SEQUENCE_DATA1 : public CL_FEED {
 public:
  CL_SEQUENCE_DATA1() = default;
  // Deletes the scene's own sprite objects.
  ~CL_SEQUENCE_DATA1() override;
  CL_SEQUENCE_DATA1(const CL_SEQUENCE_DATA1&) = delete;
  CL_SEQUENCE_DATA1& operator=(const CL_SEQUENCE_DATA1&) = delete;

  virtual void Draw() {}     // every tick, active or not
  virtual void Update() {}   // every tick while active
  virtual void Release() {}  // a hook the stack never calls
  virtual void Init() {}     // once when started, before Enter
  virtual void Enter() {}
  virtual void Leave() {}   // replaced as the current scene, or its group asked to close
  virtual void Close() {}   // closed to return to the scene below
  virtual void Resume() {}  // current again

  // One frame: draw, step the own sprites, update while active, overlay, fade counters, ready.
  void Tick();

  // Gives the scene (or its group) a sprite object to own, in slot 0-9. An object already in the
  // slot is deleted. A slot outside 0-9 is refused: the object is deleted and false returned.
  bool SetOwnObject(int slot, CL_SEQUENCE_OBJECT* object);
  bool SetSharedObject(int slot, CL_SEQUENCE_OBJECT* object);

  SCENE_OVERLAY overlay;
  std::uint8_t active = 0;
  std::uint8_t closing = 0;
  std::uint8_t opening = 1;
  // 1 once the scene is active and fully faded in. Recomputed at the end of every tick, so Update
  // sees the value of the previous tick.
  std::uint8_t ready = 0;
  int cover = 0;
  int reveal = 0;
  int fadeIn = 0;
  int fadeOut = 0;
  int frameCounter = 0;
  SceneObjects* shared = nullptr;  // the group's shared sprites, set when the scene is started
  SceneObjects own{};
};

// A scene group: the shared sprites (drawn over the group's scenes) and the scenes, index 0 the
// bottom one. It owns both.
class CL_SEQUENCE_DATA0 {
 public:
  CL_SEQUENCE_DATA0() = default;
  // Deletes the scenes in index order, then the shared sprite objects.
  virtual ~CL_SEQUENCE_DATA0();
  CL_SEQUENCE_DATA0(const CL_SEQUENCE_DATA0&) = delete;
  CL_SEQUENCE_DATA0& operator=(const CL_SEQUENCE_DATA0&) = delete;

  // Ticks the scenes from the bottom up to the first gap, deletes those that finished closing,
  // then steps the shared sprites. -1 when no scene was found, 1 when every ticked scene is fully
  // covered (its cover reached its fade-out), else 0.
  int Tick();

  // The highest index holding a scene, or -1.
  int TopSceneIndex() const;

  SceneObjects shared{};
  std::array<std::unique_ptr<CL_SEQUENCE_DATA1>, kMaxScenesPerGroup> scenes;
};

struct SCENE_STACK {
  SCENE_STACK() = default;
  ~SCENE_STACK();
  SCENE_STACK(const SCENE_STACK&) = delete;
  SCENE_STACK& operator=(const SCENE_STACK&) = delete;

  std::array<std::unique_ptr<CL_SEQUENCE_DATA0>, kMaxSceneGroups> groups;
  int groupIndex = -1;  // -1: empty
  int sceneIndex = 0;
  std::uint8_t quit = 0;
  std::uint8_t closeRequest = 0;
  std::uint8_t pushRequest = 0;
  std::unique_ptr<CL_SEQUENCE_DATA1> pending;
  int pendingFadeIn = 0;
  int pendingFadeOut = 0;
  // Scenes and groups displaced while something may still be running inside them (a scene whose
  // index was reused, a pending scene replaced before it started); deleted at the end of the step.
  std::vector<std::unique_ptr<CL_SEQUENCE_DATA1>> retiredScenes;
  std::vector<std::unique_ptr<CL_SEQUENCE_DATA0>> retiredGroups;

  bool Empty() const { return groupIndex < 0; }
  CL_SEQUENCE_DATA0* CurrentGroup() const;
  CL_SEQUENCE_DATA1* CurrentScene() const;
  // Deletes every group and scene and returns to the state at program start.
  void Clear();
};

extern SCENE_STACK g_sceneStack;

// Makes a scene the next current one with the given fades (frames). newGroup non-zero: in a new
// group once the current group has faded out; zero: on top of the current scene, at once. A start
// beyond 4 groups or 10 scenes in a group is refused (logged; the scene is deleted and the current
// scene is left as it was).
void ChangeScene(std::unique_ptr<CL_SEQUENCE_DATA1> scene, int fadeIn, int fadeOut, int newGroup);
// Closes the current scene and resumes the one below it.
void ReturnToPreviousScene();
// Closes the whole current group once all its scenes have faded out, then resumes the top scene
// of the group below.
void RequestCloseSceneGroup();
// One frame of the stack. 1 when the stack is empty (the program must end), else 0.
int StepSceneStack();

// Internal steps, exposed for the stack's own files.
void StartPendingScene();
void CloseSceneGroup();
