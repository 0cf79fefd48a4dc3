// Sound effects: requests coalesced to one play per slot per frame.
#include <climits>
#include <string>

#include "kit/audio.h"
#include "shell/sound/sound.h"

// The table index is the effect number: LoadSoundEffects loads entry i as "data/snd/<name>.wav"
// into slot i, and the minimum intervals are chosen by the SE_ constants, so the order must match
// them.
const char* const kSoundEffectNames[kSoundEffectCount] = {
    "p_shot",       "vexel_on",      "vexel_off",   "laser",      "laser2",      "e_shot",
    "kill",         "bosskill",      "p_dead",      "bossentry",  "vexelcansel", "time",
    "timeup",       "result_open",   "result_good", "result_bad", "item",        "bossvexel",
    "select_enter", "select_cansel", "select_move", "enemyentry", "bright",      "gameover",
    "gameclear",    "spark",         "explosion0",  "p_laser",    "explosion1",  "alarm",
    "e_shot2",      "mahou",         "starfall",    "sg",         "e_shot3",     "air",
    "set",          "goro",          "open3stage",  "charge",     "laser_big",   "jet",
    "clear_bright", "shot2",
};

// Shared state. PlaySoundEffect raises a request, ServiceSoundEffects turns it into at most one
// play, and LoadSoundEffects fills in sounds and intervals.
constinit SE_SLOT g_seTable[kSeSlotCount] = {};

namespace {

constexpr int kEffectBuffers = 3;  // overlapping plays of one effect
constexpr int kFullVolume = 255;
constexpr int kPanCentre = 0;

bool IsSeSlot(int index) {
  return index >= 0 && index < kSeSlotCount;
}

}  // namespace

// The minimum number of frames between two mode-1 plays. SE_P_LASER requested every frame plays at
// frames F, F+10, F+20 and so on; 0 means no limit.
int SoundEffectMinimumInterval(int index) {
  switch (index) {
    case SE_P_LASER:
      return 10;
    case SE_SHOT2:
      return 4;
    default:
      return 0;
  }
}

// Since the request is a flag, several calls in one frame give a single play, and the mode of the
// last call wins.
void PlaySoundEffect(int index, int mode) {
  if (!IsSeSlot(index)) return;
  SE_SLOT& slot = g_seTable[index];
  slot.request = 1;
  // A silent sound counts as due, so a mode-1 request plays at the next service.
  if (!kit::audio::IsPlaying(slot.sound)) slot.framesSinceLastPlay = slot.minimumInterval;
  kit::audio::SetVolume(slot.sound, kFullVolume);
  kit::audio::SetPan(slot.sound, kPanCentre);
  slot.playMode = mode;
}

// Meant to run once per frame; framesSinceLastPlay counts those frames.
void ServiceSoundEffects() {
  for (SE_SLOT& slot : g_seTable) {
    if (slot.request == 1) {
      slot.request = 0;
      if (slot.playMode == 0) {
        // Mode 0 plays on every request and leaves the interval counter running.
        kit::audio::Play(slot.sound, kit::audio::kPlayBackground, true);
      } else if (slot.playMode == 1 && slot.framesSinceLastPlay >= slot.minimumInterval) {
        kit::audio::Play(slot.sound, kit::audio::kPlayBackground, true);
        slot.framesSinceLastPlay = 0;
      }
    }
    // Saturates instead of overflowing, so a slot that is never played stays due.
    if (slot.framesSinceLastPlay < INT_MAX) ++slot.framesSinceLastPlay;
  }
}

void ResetSeTable() {
  // This also resets minimumInterval, so the intervals come back only through LoadSoundEffects.
  for (SE_SLOT& slot : g_seTable) slot = SE_SLOT{};
}

void LoadSoundEffects() {
  // Set before the loop so that every effect loads in that mode.
  kit::audio::SetLoadMode(kit::audio::kDecoded);
  for (int i = 0; i < kSoundEffectCount; ++i) {
    SE_SLOT& slot = g_seTable[i];
    const std::string path = std::string("data/snd/") + kSoundEffectNames[i] + ".wav";
    // The previous handle is deleted first, so running the loader again replaces the sounds
    // instead of piling them up.
    kit::audio::DeleteSound(slot.sound);
    slot.sound = kit::audio::LoadSound(path.c_str(), kEffectBuffers);
    slot.minimumInterval = SoundEffectMinimumInterval(i);
  }
}
