/*
 * Holds the loaded sounds in a table indexed by handle, each entry with its volume, its pan, and a
 * second, typed pointer when the sound is a stream. Every public call takes mutex_. Mix runs on
 * the audio callback and works block by block: it sums into a float buffer, then converts to
 * 16-bit. ServiceStreams runs on the service thread and lets each stream decode with the lock
 * released. Entries are shared pointers, so removing a sound empties its slot while a decode in
 * progress still holds the entry.
 */
#include "kit/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "kit/audio/sound.h"
#include "kit/audio/stream_sound.h"

namespace kit::audio {

struct Mixer::Entry {
  std::unique_ptr<Sound> sound;
  // ActiveVoices relies on a null stream pointer meaning the sound is a ClipSound.
  StreamSound* stream = nullptr;  // the same sound when it is streamed
  int volume = kMaxVolume;
  int pan = 0;
};

// block_ holds one block of interleaved stereo, which is 1024 floats.
Mixer::Mixer(int rate) : rate_(rate), block_(2 * kBlockFrames) {}
Mixer::~Mixer() = default;

Mixer::Entry* Mixer::Find(int sound) {
  if (sound < 0 || static_cast<std::size_t>(sound) >= entries_.size()) return nullptr;
  return entries_[static_cast<std::size_t>(sound)].get();
}
const Mixer::Entry* Mixer::Find(int sound) const {
  return const_cast<Mixer*>(this)->Find(sound);
}

int Mixer::Add(std::unique_ptr<Sound> sound, bool streamed) {
  auto entry = std::make_shared<Entry>();
  // The static_cast holds only because AddStream is the only caller that passes true, and it
  // always passes a StreamSound.
  if (streamed) entry->stream = static_cast<StreamSound*>(sound.get());
  entry->sound = std::move(sound);
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
  // The handle is the slot index. Slots are never erased, so handles keep their meaning and are
  // never reused.
  return static_cast<int>(entries_.size() - 1);
}

int Mixer::AddClip(std::shared_ptr<const StereoClip> clip, int voices) {
  if (!clip) return -1;
  return Add(std::make_unique<ClipSound>(std::move(clip), voices), false);
}

int Mixer::AddStream(std::unique_ptr<VorbisStream> stream) {
  if (!stream) return -1;
  return Add(std::make_unique<StreamSound>(std::move(stream), rate_), true);
}

void Mixer::Remove(int sound) {
  std::shared_ptr<Entry> removed;
  {
    std::lock_guard lock(mutex_);
    if (Find(sound) == nullptr) return;
    // The slot is left null rather than erased, so later handles keep their indices.
    removed = std::move(entries_[static_cast<std::size_t>(sound)]);
  }
  // Destroyed outside the lock: closing a stream may touch the file layer.
}

void Mixer::RemoveAll() {
  std::vector<std::shared_ptr<Entry>> removed;
  {
    std::lock_guard lock(mutex_);
    // The table keeps its size with every slot null. The entries are destroyed when removed goes
    // out of scope, after the lock is released.
    for (auto& entry : entries_) removed.push_back(std::move(entry));
  }
}

int Mixer::Play(int sound, bool loop, bool fromStart) {
  std::lock_guard lock(mutex_);
  Entry* entry = Find(sound);
  if (entry == nullptr) return -1;
  entry->sound->Play(loop, fromStart);
  return 0;
}

void Mixer::Stop(int sound) {
  std::lock_guard lock(mutex_);
  if (Entry* entry = Find(sound)) entry->sound->Stop();
}

bool Mixer::IsPlaying(int sound) const {
  std::lock_guard lock(mutex_);
  const Entry* entry = Find(sound);
  return entry != nullptr && entry->sound->IsPlaying();
}

void Mixer::SetVolume(int sound, int volume) {
  std::lock_guard lock(mutex_);
  if (Entry* entry = Find(sound)) entry->volume = std::clamp(volume, 0, kMaxVolume);
}

int Mixer::GetVolume(int sound) const {
  std::lock_guard lock(mutex_);
  const Entry* entry = Find(sound);
  return entry != nullptr ? entry->volume : 0;
}

void Mixer::SetPan(int sound, int pan) {
  std::lock_guard lock(mutex_);
  if (Entry* entry = Find(sound)) entry->pan = std::clamp(pan, -kPanLimit, kPanLimit);
}

void Mixer::SetLoopPointMs(int sound, int ms) {
  std::lock_guard lock(mutex_);
  if (Entry* entry = Find(sound)) entry->sound->SetLoopPointMs(ms);
}

std::int64_t Mixer::PositionFrames(int sound) const {
  std::lock_guard lock(mutex_);
  const Entry* entry = Find(sound);
  return entry != nullptr ? entry->sound->PositionFrames() : 0;
}

int Mixer::ActiveVoices(int sound) const {
  std::lock_guard lock(mutex_);
  const Entry* entry = Find(sound);
  if (entry == nullptr || entry->stream != nullptr) return 0;
  return static_cast<const ClipSound*>(entry->sound.get())->ActiveVoices();
}

void Mixer::Mix(std::int16_t* out, int frames) {
  std::lock_guard lock(mutex_);
  while (frames > 0) {
    // A request larger than one block is split up: for example, 1200 frames are mixed as 512, 512
    // and 176.
    const int count = std::min(frames, kBlockFrames);
    std::fill_n(block_.begin(), 2 * count, 0.0F);
    for (const auto& entry : entries_) {
      if (!entry || !entry->sound->IsPlaying()) continue;
      // Linear volume; pan lowers the far channel linearly down to silence at full pan.
      const float gain = static_cast<float>(entry->volume) / kMaxVolume;
      // For example, at volume 255 with pan 5000, left = 1 * (10000 - 5000) / 10000 = 0.5 and
      // right stays 1.0.
      const float left = entry->pan > 0 ? gain * (kPanLimit - entry->pan) / kPanLimit : gain;
      const float right = entry->pan < 0 ? gain * (kPanLimit + entry->pan) / kPanLimit : gain;
      entry->sound->MixInto(block_.data(), count, left, right);
    }
    for (int i = 0; i < 2 * count; ++i) {
      // Clamping before rounding keeps a loud sum of several sounds from wrapping around in the
      // 16-bit cast.
      const float scaled =
          std::clamp(block_[static_cast<std::size_t>(i)] * 32767.0F, -32768.0F, 32767.0F);
      out[i] = static_cast<std::int16_t>(std::lrintf(scaled));
    }
    out += 2 * count;
    frames -= count;
  }
}

bool Mixer::ServiceStreams() {
  // serviceMutex_ is always taken before mutex_, and only here.
  std::lock_guard service(serviceMutex_);
  std::unique_lock lock(mutex_);
  bool worked = false;
  // Handles are never reused, so an index stays the same sound across the unlocked decodes; the
  // entry is held so that a sound removed meanwhile is destroyed only after its decode.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::shared_ptr<Entry> entry = entries_[i];
    if (entry == nullptr || entry->stream == nullptr) continue;
    // Service may unlock and relock mutex_ around its decode, but it returns with the lock held.
    worked |= entry->stream->Service(lock);
    // Dropping the lock between streams lets the audio callback mix. The reset happens while
    // unlocked, so a removed entry is destroyed outside the lock.
    lock.unlock();
    entry.reset();
    lock.lock();
  }
  return worked;
}

}  // namespace kit::audio
