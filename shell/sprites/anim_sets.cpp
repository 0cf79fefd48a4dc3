// The registry of animation sets and the loading of their frames.
#include <cstdio>

#include "kit/files.h"
#include "kit/gfx.h"
#include "shell/sprites/anim.h"

ANIM_SET g_animSets[kAnimSetCount];
int g_lastAnimSet = -1;

namespace {
// The counter advances by one instead of being set to index. Registering set 0 and then set 2
// leaves g_lastAnimSet at 1, so LoadAnimSetEntry fills set 1. A refused index leaves the counter
// as it was.
bool ClaimSet(int index) {
  if (index < 0 || index >= kAnimSetCount) return false;
  if (g_animSets[index].Registered()) return false;
  ++g_lastAnimSet;
  return true;
}

// The pattern receives the prefix, the animation and the frame in that order; a longer name is cut
// to 511 characters.
std::string FrameName(const char* pattern, const std::string& prefix, int animation, int frame) {
  char name[512];
  std::snprintf(name, sizeof name, pattern, prefix.c_str(), animation, frame);
  return name;
}

// Cuts cells left to right from sheetX along the current row. With 32×48 cells and rowY 0, three
// frames sit at x = 0, 32 and 64 with y = 0, and the next animation reads row y = 48.
void LoadSheetFrames(ANIM_SET& set, ANIM_ENTRY& entry, int frameCount) {
  // A sheet that failed to load has no cells to cut: the animation stays empty.
  if (set.sheetImage == -1) return;
  entry.frameCount = frameCount > 0 ? frameCount : 0;
  entry.frames.resize(static_cast<std::size_t>(entry.frameCount));
  for (int i = 0; i < entry.frameCount; ++i) {
    entry.frames[static_cast<std::size_t>(i)] =
        kit::gfx::MakeSubImage(set.sheetImage, set.sheetX + i * set.cellWidth, set.sheetRowY,
                               set.cellWidth, set.cellHeight);
  }
  // The row advances even when no frames were cut, so the rows stay aligned with the animation
  // order.
  set.sheetRowY += set.cellHeight;
}

// Counts the consecutive files from frame 0 and stops at the first gap; the frames after a gap are
// never loaded.
void LoadFileFrames(ANIM_SET& set, ANIM_ENTRY& entry, int animation) {
  // Frame numbers are plain ("0_7.png") when a plain frame 0 exists, else three digits
  // ("0_011.png").
  const char* pattern =
      kit::files::Exists(FrameName("%s%d_%d.png", set.pathPrefix, animation, 0).c_str())
          ? "%s%d_%d.png"
          : "%s%d_%03d.png";
  int count = 0;
  while (kit::files::Exists(FrameName(pattern, set.pathPrefix, animation, count).c_str())) ++count;
  // With no frame 0 the entry stays empty, with frameCount 0.
  if (count == 0) return;
  entry.frameCount = count;
  entry.frames.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int image = kit::gfx::LoadImage(FrameName(pattern, set.pathPrefix, animation, i).c_str());
    entry.frames[static_cast<std::size_t>(i)] = image;
    // Overwritten on each frame, so the set's cell size is that of the last frame loaded.
    kit::gfx::GetImageSize(image, &set.cellWidth, &set.cellHeight);
  }
}
}  // namespace

void RegisterSheetAnimSet(int index, int sheetImage, int ticksPerFrame, int cellWidth,
                          int cellHeight, int rowY) {
  if (!ClaimSet(index)) return;
  ANIM_SET& set = g_animSets[index];
  set.kind = AnimSetKind::Sheet;
  set.sheetImage = sheetImage;
  set.ticksPerFrame = ticksPerFrame;
  set.cellWidth = cellWidth;
  set.cellHeight = cellHeight;
  set.sheetX = 0;
  set.sheetRowY = rowY;
}

void RegisterFileAnimSet(int index, const char* prefix, int ticksPerFrame) {
  if (!ClaimSet(index)) return;
  ANIM_SET& set = g_animSets[index];
  set.kind = AnimSetKind::Files;
  set.pathPrefix = prefix != nullptr ? prefix : "";
  set.ticksPerFrame = ticksPerFrame;
  set.cellWidth = set.cellHeight = 0;
  set.sheetX = 0;
  set.sheetRowY = 0;
}

// Clears the entry before filling it, so reloading an animation keeps no old frames; next always
// goes back to looping here.
void LoadAnimSetEntry(int animation, int frameCount, int backStep, int goBack) {
  if (g_lastAnimSet < 0 || g_lastAnimSet >= kAnimSetCount) return;
  if (animation < 0 || animation >= kAnimEntryCount) return;
  ANIM_SET& set = g_animSets[g_lastAnimSet];
  ANIM_ENTRY& entry = set.entries[animation];
  entry.next = -1;
  entry.frameCount = 0;
  entry.frames.clear();
  entry.goBack = static_cast<std::uint8_t>(goBack);
  if (set.kind == AnimSetKind::Sheet) {
    LoadSheetFrames(set, entry, frameCount);
  } else if (set.kind == AnimSetKind::Files) {
    LoadFileFrames(set, entry, animation);
  }
  // Since StepAnimPlayer restarts a loop at frameCount - backStep, a default backStep restarts at
  // frame 0 and loops the whole animation.
  entry.backStep = backStep != 0 ? backStep : entry.frameCount;
}

void ResetAnimSets() {
  for (ANIM_SET& set : g_animSets) set = ANIM_SET{};
  // Set back to -1 so the next registration claims index 0.
  g_lastAnimSet = -1;
}
