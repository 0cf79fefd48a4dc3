#pragma once
// Sound effects decoded into memory and music streamed from Ogg Vorbis, mixed by the kit.
namespace kit::audio {

enum LoadMode : int { kDecoded = 0, kStreamed = 3 };
enum PlayType : int { kPlayBackground = 0, kPlayLoop = 1 };

// The mode for following loads: WAV (or Ogg) decoded whole, or Ogg Vorbis streamed.
void SetLoadMode(int mode);
// buffers: how many plays of the sound may overlap (3 for the game's effects). -1 when the file
// is missing or does not decode.
int LoadSound(const char* path, int buffers);
void DeleteSound(int sound);
// fromStart false resumes where Stop left it. 0 or -1.
int Play(int sound, int type, bool fromStart);
void Stop(int sound);
bool IsPlaying(int sound);
void SetVolume(int sound, int volume);  // 0-255
void SetPan(int sound, int pan);        // -10000 (left) .. 10000 (right), 0 centre
void SetLoopPointMs(int sound, int ms);
int GetVolume(int sound);

}  // namespace kit::audio
