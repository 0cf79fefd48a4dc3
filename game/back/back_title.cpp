/*
 * Fills the screen black, tiles the glow image in a 5 by 5 grid and darkens it all with a
 * translucent black box.
 */
#include "game/back/back_title.h"

#include "game/back/back_scene.h"
#include "kit/gfx.h"

void CL_BACKt::Draw() {
  FillBox(0, 0, 640, 480, 0, 0, 0);
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) kit::gfx::DrawImage(kGlowSize * i, kGlowSize * j, glowTile, true);
  BlendAlpha(150);
  FillBox(0, 0, 640, 480, 0, 0, 0);
  BlendAlpha(255);
}
