/*
 * Replaces the kit's sound and movie calls with versions that record into one State reached
 * through Media(). Each sound call appends an AudioCall through Record, and loads and IsPlaying
 * answer from maps the test fills. Each opened movie keeps a Movie whose position moves by
 * msPerPoll at every PositionMs poll while it plays. Reset swaps in a fresh State, so movie
 * handles start again at 100.
 */
#include "tests/resources/fake_media.h"

#include "kit/audio.h"
#include "kit/gfx.h"
#include "kit/movie.h"

namespace fake_media {

State& Media() {
  static State state;
  return state;
}

void Reset() {
  Media() = State{};
}

// Keeps the calls' order, so tests can pick the nth call of one kind.
std::vector<AudioCall> State::Calls(const std::string& what) const {
  std::vector<AudioCall> out;
  for (const AudioCall& call : audio) {
    if (call.what == what) out.push_back(call);
  }
  return out;
}

namespace {
void Record(const char* what, int sound, int value = 0, bool fromStart = false) {
  Media().audio.push_back(AudioCall{what, sound, value, fromStart});
}
}  // namespace

}  // namespace fake_media

namespace kit::audio {

using fake_media::Media;
using fake_media::Record;

void SetLoadMode(int mode) {
  Record("mode", -1, mode);
}
// An unknown path gives -1, and that failed load is still recorded.
int LoadSound(const char* path, int buffers) {
  const auto it = Media().sounds.find(path);
  const int sound = it == Media().sounds.end() ? -1 : it->second;
  Record("load", sound, buffers);
  return sound;
}
void DeleteSound(int sound) {
  Record("delete", sound);
}
int Play(int sound, int type, bool fromStart) {
  Record("play", sound, type, fromStart);
  return 0;
}
void Stop(int sound) {
  Record("stop", sound);
}
bool IsPlaying(int sound) {
  const auto it = Media().playing.find(sound);
  return it != Media().playing.end() && it->second;
}
void SetVolume(int sound, int volume) {
  Record("volume", sound, volume);
}
void SetPan(int sound, int pan) {
  Record("pan", sound, pan);
}
void SetLoopPointMs(int sound, int ms) {
  Record("loop_point", sound, ms);
}
int GetVolume(int) {
  return 0;
}

}  // namespace kit::audio

namespace kit::movie {

using fake_media::Media;

int Open(const char* path) {
  const auto it = Media().movieMsPerPoll.find(path);
  if (it == Media().movieMsPerPoll.end()) return -1;
  const int movie = Media().nextMovie++;
  Media().movies[movie] = fake_media::Movie{path, 0, it->second, 0, false};
  return movie;
}
void Play(int movie) {
  if (Media().movies.count(movie)) Media().movies[movie].playing = true;
}
void Pause(int movie) {
  if (Media().movies.count(movie)) Media().movies[movie].playing = false;
}
// Every call counts a poll, paused or not; only a playing movie moves, e.g. with msPerPoll 1 the
// polls after Play return 1, 2, 3.
int PositionMs(int movie) {
  const auto it = Media().movies.find(movie);
  if (it == Media().movies.end()) return 0;
  ++it->second.positionPolls;
  if (it->second.playing) it->second.positionMs += it->second.msPerPoll;
  return it->second.positionMs;
}
bool IsPlaying(int movie) {
  // count is checked first so the [] lookup never adds a movie.
  return Media().movies.count(movie) && Media().movies[movie].playing;
}

}  // namespace kit::movie

namespace kit::gfx {

void DeleteImage(int image) {
  fake_media::Media().deletedImages.push_back(image);
}

}  // namespace kit::gfx
