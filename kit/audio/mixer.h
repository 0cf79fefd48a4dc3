#pragma once
// The kit's software mixer: the table of loaded sounds, their volume and pan, and the mix of
// every playing sound into interleaved 16-bit stereo. One lock guards it all; the audio callback
// holds it only while mixing from memory. Streamed music is decoded by ServiceStreams, which the
// sound-service thread calls, with the lock released while decoding.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "kit/audio/clip_sound.h"
#include "kit/audio/vorbis_stream.h"

namespace kit::audio {

class Sound;

class Mixer {
 public:
  static constexpr int kMaxVolume = 255;
  static constexpr int kPanLimit = 10000;

  explicit Mixer(int rate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int Rate() const { return rate_; }

  // New sound handles (never reused while the mixer lives).
  int AddClip(std::shared_ptr<const StereoClip> clip, int voices);
  int AddStream(std::unique_ptr<VorbisStream> stream);
  void Remove(int sound);
  void RemoveAll();

  // 0, or -1 for an unknown handle.
  int Play(int sound, bool loop, bool fromStart);
  void Stop(int sound);
  bool IsPlaying(int sound) const;
  void SetVolume(int sound, int volume);  // clamped to 0-255
  int GetVolume(int sound) const;         // 0 for an unknown handle
  void SetPan(int sound, int pan);        // clamped to -10000..10000
  void SetLoopPointMs(int sound, int ms);
  // The play position in frames of the sound's own rate; 0 for an unknown handle (tests).
  std::int64_t PositionFrames(int sound) const;
  // Overlapping plays in progress of a decoded sound (tests).
  int ActiveVoices(int sound) const;

  // The audio callback: frames of interleaved stereo (2 x frames values).
  void Mix(std::int16_t* out, int frames);
  // The sound-service thread: decodes ahead for the streams that need it. True when it did any
  // work (call again soon), false when every queue is full.
  bool ServiceStreams();

 private:
  struct Entry;
  Entry* Find(int sound);
  const Entry* Find(int sound) const;
  int Add(std::unique_ptr<Sound> sound, bool streamed);

  static constexpr int kBlockFrames = 512;

  const int rate_;
  mutable std::mutex mutex_;
  std::mutex serviceMutex_;  // one ServiceStreams at a time: the decoders are not shared
  std::vector<std::shared_ptr<Entry>> entries_;  // by handle; null once removed
  std::vector<float> block_;
};

}  // namespace kit::audio
