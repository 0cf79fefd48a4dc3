// Music: one looped track at a time, faded out over a number of frames into the next track or
// into silence.
#include <climits>
#include <cstdio>

#include "kit/audio.h"
#include "shell/sound/sound.h"

constinit BGM_STATE g_bgmState = {};

namespace {

constexpr int kTrackBuffers = 3;
constexpr int kPlayVolume = 175;
// A fade starts below the play volume and falls linearly to silence.
constexpr double kFadeStartVolume = 150.0;

bool IsTrackPlace(int index) {
  return index >= 0 && index < kBgmTrackCount;
}

int CurrentTrackSound() {
  return IsTrackPlace(g_bgmState.current) ? g_bgmState.tracks[g_bgmState.current] : -1;
}

// The volume at a point of the fade, truncated toward zero like the original arithmetic; never
// below silence (the fade may run past its end when the next track could not be started).
int FadeVolume(int counter, int length) {
  const int volume = static_cast<int>(kFadeStartVolume - counter * kFadeStartVolume / length);
  return volume < 0 ? 0 : volume;
}

}  // namespace

void PlayBgm(int index) {
  if (index == -1) index = g_bgmState.current + 1;  // -1 + 1 = 0 when nothing played yet
  // Indices past the 20 track places name no track; the request is dropped whole, so whatever
  // plays now keeps playing.
  if (!IsTrackPlace(index)) return;
  if (g_bgmState.current != -1) kit::audio::Stop(CurrentTrackSound());
  g_bgmState.current = index;
  const int sound = g_bgmState.tracks[index];
  kit::audio::SetVolume(sound, kPlayVolume);
  kit::audio::Play(sound, kit::audio::kPlayLoop, true);
  g_bgmState.playing = true;
  g_bgmState.fadeLength = kBgmNoFade;
}

void ServiceBgmFade() {
  BGM_STATE& bgm = g_bgmState;
  if (!bgm.playing) return;
  if (bgm.fadeLength > 0) {
    kit::audio::SetVolume(CurrentTrackSound(), FadeVolume(bgm.fadeCounter, bgm.fadeLength));
  }
  if (bgm.fadeCounter == bgm.fadeLength) {
    if (bgm.next == kBgmNextStop) {
      kit::audio::Stop(CurrentTrackSound());
      ++bgm.fadeCounter;
      bgm.playing = false;
      bgm.fadeLength = kBgmNoFade;
      return;
    }
    PlayBgm(bgm.next);  // -1: the track after the current one
    bgm.next = kBgmNextNone;
  }
  if (bgm.fadeCounter < INT_MAX) ++bgm.fadeCounter;
}

void StopBgm() {
  if (g_bgmState.current == -1) return;
  kit::audio::Stop(CurrentTrackSound());
  g_bgmState.playing = false;
}

void ResumeBgm() {
  if (g_bgmState.current == -1) return;
  kit::audio::Play(CurrentTrackSound(), kit::audio::kPlayLoop, false);
  g_bgmState.playing = true;
}

void ResetBgmState() {
  g_bgmState = BGM_STATE{};
}

void LoadBgmTrack(int index, int loopPointMs) {
  if (!IsTrackPlace(index)) return;
  char path[32];
  std::snprintf(path, sizeof path, "data/bgm/%d.ogg", index);
  kit::audio::SetLoadMode(kit::audio::kStreamed);
  kit::audio::DeleteSound(g_bgmState.tracks[index]);
  g_bgmState.tracks[index] = kit::audio::LoadSound(path, kTrackBuffers);
  kit::audio::SetLoopPointMs(g_bgmState.tracks[index], loopPointMs);
}
