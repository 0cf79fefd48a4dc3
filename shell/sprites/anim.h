#pragma once
// Animation sets: the 40 global sets every animated object draws its frames from. A set is either
// cut from one sprite sheet (each animation one row of equal cells) or made of numbered image
// files ("<prefix><animation>_<frame>.png"). Sets are registered and filled once at start-up and
// read-only afterwards.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kAnimSetCount = 40;
constexpr int kAnimEntryCount = 6;

struct ANIM_ENTRY {
  std::uint8_t goBack = 0;  // 1: play backwards before handing over to `next`
  int next = -1;            // -1: loop within this animation
  int frameCount = 0;
  int backStep = 0;         // a loop restarts this many frames from the end
  std::vector<int> frames;  // image handles, frameCount of them (the kit owns the images)
};

enum class AnimSetKind : std::uint8_t { Unregistered, Sheet, Files };

struct ANIM_SET {
  AnimSetKind kind = AnimSetKind::Unregistered;
  std::string pathPrefix;  // file sets
  int sheetImage = -1;     // sheet sets; -1 when the sheet failed to load
  int ticksPerFrame = 1;
  int cellWidth = 0, cellHeight = 0;
  int sheetX = 0;
  int sheetRowY = 0;  // the row the next animation is cut from
  ANIM_ENTRY entries[kAnimEntryCount];

  bool Registered() const { return kind != AnimSetKind::Unregistered; }
};

// Inside every game object; advanced once per draw.
struct ANIM_PLAYER {
  std::uint8_t runningBack = 0;
  int tickCounter = 0;
  int frameIndex = 0;
  int setIndex = 0;
  int current = 0;
  int pending = 0;
};

extern ANIM_SET g_animSets[kAnimSetCount];
// The set registered last, which LoadAnimSetEntry fills; -1 before any registration.
extern int g_lastAnimSet;

// Both do nothing for an index outside 0-39 or one already registered. Sets must be registered in
// index order, so that g_lastAnimSet is the index just registered.
void RegisterSheetAnimSet(int index, int sheetImage, int ticksPerFrame, int cellWidth,
                          int cellHeight, int rowY);
void RegisterFileAnimSet(int index, const char* prefix, int ticksPerFrame);
// Fills animation 0-5 of the set registered last. Sheet sets cut frameCount cells from the next
// row; file sets count and load the numbered files (frameCount is not used). backStep 0 means the
// frame count.
void LoadAnimSetEntry(int animation, int frameCount, int backStep, int goBack);

// The image to draw now, or -1 when the animation has no frame there.
int StepAnimPlayer(ANIM_PLAYER& player);
// Switches to animation n, running the current one backwards first when it asks for that.
void RequestAnimation(ANIM_PLAYER& player, int n);

// Every set back to its unregistered state and g_lastAnimSet to -1 (start-up, and tests).
void ResetAnimSets();
