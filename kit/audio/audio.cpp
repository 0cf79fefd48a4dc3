// The public sound calls, over the running mixer.
#include "kit/audio.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "kit/audio/clip_decoder.h"
#include "kit/audio/device.h"
#include "kit/audio/file_source.h"
#include "kit/audio/mixer.h"
#include "kit/files.h"

namespace kit::audio {
namespace {

// The mode for following loads (kit state, main thread).
int g_loadMode = kDecoded;

// A streamed load: Ogg Vorbis read through the file layer as it plays. -2 when the file is
// there but is not Ogg (it is then decoded whole like any other sound).
int LoadStreamed(Mixer& mixer, const char* path) {
  // An open failure is reported with the file layer's reason, and the call returns -1.
  auto source = FileSource::Open(path);
  if (!source) {
    files::ReportUnloadable(path, files::OpenFailureReason(path));
    return -1;
  }
  // The first 4 bytes are checked for the Ogg signature. A short read, a non-Ogg file or a failed
  // rewind gives -2, so LoadSound decodes the file whole instead.
  std::uint8_t signature[4] = {};
  if (source->Read(signature, sizeof signature) != sizeof signature || !LooksLikeOgg(signature) ||
      !source->Seek(0, SEEK_SET)) {
    return -2;
  }
  // The rewound source moves into the stream, which then reads it from the start.
  std::unique_ptr<VorbisStream> stream = VorbisStream::Open(std::move(source));
  if (!stream) {
    files::ReportUnloadable(path, "not an Ogg Vorbis stream that decodes");
    return -1;
  }
  return mixer.AddStream(std::move(stream));
}

}  // namespace

void SetLoadMode(int mode) {
  g_loadMode = mode;
}

int LoadSound(const char* path, int buffers) {
  Mixer* mixer = internal::ActiveMixer();
  // Every call here returns -1, 0 or false, or does nothing, while no mixer is running.
  if (mixer == nullptr || path == nullptr) return -1;
  if (g_loadMode == kStreamed) {
    const int sound = LoadStreamed(*mixer, path);
    // Only -2 falls through. The buffers argument is used by decoded clips alone; a stream ignores
    // it.
    if (sound != -2) return sound;
  }
  std::vector<std::uint8_t> bytes;
  if (!files::ReadAll(path, &bytes)) return -1;
  // The clip is decoded at the mixer's sample rate.
  std::shared_ptr<const StereoClip> clip = DecodeClip(std::move(bytes), mixer->Rate());
  if (!clip) {
    files::ReportUnloadable(path, "not a WAV or Ogg Vorbis sound that decodes");
    return -1;
  }
  return mixer->AddClip(std::move(clip), buffers);
}

void DeleteSound(int sound) {
  if (Mixer* mixer = internal::ActiveMixer()) mixer->Remove(sound);
}

int Play(int sound, int type, bool fromStart) {
  Mixer* mixer = internal::ActiveMixer();
  // A play type other than the two known ones returns -1 without reaching the mixer.
  if (mixer == nullptr || (type != kPlayBackground && type != kPlayLoop)) return -1;
  return mixer->Play(sound, type == kPlayLoop, fromStart);
}

void Stop(int sound) {
  if (Mixer* mixer = internal::ActiveMixer()) mixer->Stop(sound);
}

bool IsPlaying(int sound) {
  const Mixer* mixer = internal::ActiveMixer();
  return mixer != nullptr && mixer->IsPlaying(sound);
}

void SetVolume(int sound, int volume) {
  if (Mixer* mixer = internal::ActiveMixer()) mixer->SetVolume(sound, volume);
}

int GetVolume(int sound) {
  const Mixer* mixer = internal::ActiveMixer();
  return mixer != nullptr ? mixer->GetVolume(sound) : 0;
}

void SetPan(int sound, int pan) {
  if (Mixer* mixer = internal::ActiveMixer()) mixer->SetPan(sound, pan);
}

void SetLoopPointMs(int sound, int ms) {
  if (Mixer* mixer = internal::ActiveMixer()) mixer->SetLoopPointMs(sound, ms);
}

}  // namespace kit::audio
