#pragma once
// A sound decoded whole into memory, with up to `voices` plays of it overlapping. A play asked
// for while every voice is busy takes over the voice that started longest ago.
#include <memory>
#include <vector>

#include "kit/audio/sound.h"

namespace kit::audio {

// Interleaved stereo float frames at the mixer's rate.
struct StereoClip {
  int rate = 0;
  std::vector<float> samples;
  std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size() / 2); }
};

class ClipSound final : public Sound {
 public:
  static constexpr int kMaxVoices = 16;
  // voices is clamped to 1..kMaxVoices.
  ClipSound(std::shared_ptr<const StereoClip> clip, int voices);

  void Play(bool loop, bool fromStart) override;
  void Stop() override;
  bool IsPlaying() const override;
  void SetLoopPointMs(int ms) override;
  void MixInto(float* mix, int frames, float leftGain, float rightGain) override;
  std::int64_t PositionFrames() const override;

  int ActiveVoices() const;

 private:
  struct Voice {
    bool active = false;
    bool loop = false;
    std::int64_t frame = 0;
    std::uint64_t startSerial = 0;  // which play started last
  };
  const Voice* NewestActive() const;

  std::shared_ptr<const StereoClip> clip_;
  std::vector<Voice> voices_;
  std::uint64_t serial_ = 0;
  std::int64_t loopFrame_ = 0;
  std::int64_t resumeFrame_ = 0;
};

}  // namespace kit::audio
