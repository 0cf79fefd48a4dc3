#pragma once
// Stand-ins for the kit's sound and movie calls (and the image deletion of a finished movie),
// linked into the sound tests in place of the kit: they record every call and answer from state the
// test sets.
#include <map>
#include <string>
#include <vector>

namespace fake_media {

struct AudioCall {
  std::string what;  // "play", "stop", "volume", "pan", "load", "delete", "loop_point", "mode"
  int sound = -1;
  int value = 0;  // play: type; volume, pan, loop point, mode: the value
  bool fromStart = false;

  bool operator==(const AudioCall&) const = default;
};

struct Movie {
  std::string path;
  int positionMs = 0;
  int msPerPoll = 0;  // how far the position moves at every PositionMs call
  int positionPolls = 0;
  bool playing = false;
};

struct State {
  std::vector<AudioCall> audio;
  std::map<int, bool> playing;                // IsPlaying answers
  std::map<std::string, int> sounds;          // LoadSound: path -> handle (missing paths give -1)
  std::map<std::string, int> movieMsPerPoll;  // Open: path -> clip that advances that fast
  std::map<int, Movie> movies;
  int nextMovie = 100;
  std::vector<int> deletedImages;  // DeleteImage calls, in order

  std::vector<AudioCall> Calls(const std::string& what) const;
};

State& Media();
void Reset();

}  // namespace fake_media
