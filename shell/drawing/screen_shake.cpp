#include "kit/base/random.h"
#include "shell/drawing/screen.h"

SCREEN_SHAKE g_screenShake;

void UpdateShake() {
  SCREEN_SHAKE& shake = g_screenShake;
  if (shake.framesLeft > 0) {
    shake.magnitude -= shake.decay;
    shake.framesLeft -= 1;
    // Two draws of the game's generator per shaking frame, x first: replays depend on them.
    const int r1 = kit::rng::DrawGame(2001);
    const int r2 = kit::rng::DrawGame(2001);
    shake.offsetX = shake.magnitude / 1000 * (r1 - 1000);
    shake.offsetY = shake.magnitude / 1000 * (r2 - 1000);
  } else {
    shake.offsetX = 0;
    shake.offsetY = 0;
    shake.magnitude = 0;
  }
}
