#include "kit/audio/device.h"

namespace kit::audio::internal {
// Placeholder until the mixer lands.
int StartDevice() { return 0; }
void StopDevice() {}
}  // namespace kit::audio::internal
