// Every laser drawn as one textured triangle list (and the straight lasers' glows).
#include <algorithm>

#include "game/effects/effect_pool.h"
#include "game/world/object_world.h"
#include "shell/loop/input.h"
#include "shell/tables/resource_handles.h"

namespace {

// Two triangles per segment.
constexpr int kVerticesPerSegment = 6;
// The first laser-effect cell of the warning animation in "data/img/laser/efect.png".
constexpr int kWarningFirstCell = 30;
constexpr int kWarningCellSize = 64;

// How many of the laser's sections the band uses. Bent lasers show at least four, but never more
// than they hold (the sections past their count are not theirs).
int SectionsDrawn(const CL_LASER& laser) {
  // Straight lasers use all their sections. A bent laser shows frameCounter − 1 sections while it
  // grows, at least 4 and at most n: with n 20, frame 2 gives 4, frame 10 gives 9 and frame 30
  // gives 20.
  const int n = std::min(laser.sectionCount, kLaserMaxSections);
  if (laser.IsStraight()) return n;
  const int grown = laser.frameCounter < n ? laser.frameCounter - 1 : n;
  return std::min(std::max(grown, 4), n);
}

std::uint8_t Brightness(const CL_LASER& laser, bool inPlayersLayer) {
  // When dimming is on, lasers off the player's layer drop to a third of their alpha; 200 becomes
  // 66.
  const double value =
      !inPlayersLayer && g_input.config.dimOtherLayer == 1 ? laser.alpha / 3 : laser.alpha;
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value), 0, 255));
}

void DrawGlow(double x, double y, double scale, int image) {
  kit::gfx::DrawImageRotated(static_cast<float>(x), static_cast<float>(y), scale, 0.0, image, true,
                             false);
}

}  // namespace

void OBJECT_WORLD::DrawLasers() {
  int used = 0;
  // Reset each frame so it counts only this frame's left-out segments.
  droppedLaserSegments = 0;
  for (CL_LASER& laser : lasers.objects) {
    if (laser.active == 0 || laser.visible == 0) continue;
    const bool inPlayersLayer = laser.layer == player.layer;
    const int sections = SectionsDrawn(laser);
    const int segments = sections - 1;
    const std::uint8_t bright = Brightness(laser, inPlayersLayer);
    if (segments >= 1) {
      float u0 = 0, u1 = 0.0625f, v = 0, step = 0;
      if (!laser.IsStraight()) {
        // Bent lasers use the first 1/16 column; v starts at 0 or 0.25 depending on the layer and
        // spans 0.25 over all segments.
        v = inPlayersLayer ? 0.0f : 0.25f;
        step = static_cast<float>(0.25 / segments);
      } else {
        // Straight lasers cycle through eight 1/16-wide columns with frameCounter, with the other
        // layer's columns in the right half; frame 10 on the player's layer gives u0 = 0.125.
        const int k = laser.frameCounter % 8;
        u0 = static_cast<float>(k * 0.0625 + (inPlayersLayer ? 0.0 : 0.5));
        u1 = u0 + 0.0625f;
        v = 0.5f;
        // Over 1/0.015 ≈ 67 frames the span grows to 0.5 over all segments, twice a bent laser's
        // span.
        const double grown = std::clamp(laser.frameCounter * 0.015, 0.0, 1.0);
        step = static_cast<float>(2 * (0.25 / segments) * grown);
      }
      for (int k = 0; k < segments; ++k) {
        // The buffer is kept for the whole run: segments that do not fit are left out this frame.
        if (used + kVerticesPerSegment > kLaserBatchVertices) {
          droppedLaserSegments += segments - k;
          break;
        }
        const LASER_SECTION& a = laser.sections[k];
        const LASER_SECTION& b = laser.sections[k + 1];
        const float next = v + step;
        const auto vertex = [bright](float x, float y, float u, float tv) {
          return kit::gfx::Vertex{x, y, u, tv, bright, bright, bright, 255};
        };
        kit::gfx::Vertex* out = &laserBatch_[static_cast<std::size_t>(used)];
        // The quad from a-left, a-right, b-right and b-left is split into the triangles (aL, aR,
        // bR) and (bL, bR, aL).
        out[0] = vertex(a.leftX, a.leftY, u0, v);
        out[1] = vertex(a.rightX, a.rightY, u1, v);
        out[2] = vertex(b.rightX, b.rightY, u1, next);
        out[3] = vertex(b.leftX, b.leftY, u0, next);
        out[4] = vertex(b.rightX, b.rightY, u1, next);
        out[5] = vertex(a.leftX, a.leftY, u0, v);
        used += kVerticesPerSegment;
        v = next;
      }
    }
    // Only straight lasers with orbitRadius below 1 get the glows and the warning.
    if (!laser.IsStraight() || laser.orbitRadius >= 1) continue;

    const int frame = laser.frameCounter;
    // The effect is spawned once, on frame 0, and only for lasers in the player's layer.
    if (frame == 0 && inPlayersLayer) {
      SetEffectParameters(effects, laser.baseX, laser.baseY, 0, 0, 1.0);
      SpawnEffect(16, effects);
    }
    kit::gfx::SetBlendMode(kit::gfx::kBlendAdd, bright);
    const int glow = inPlayersLayer ? g_laserGlowImage : g_laserBImage;
    // For frames of 0 and above, flicker cycles through −0.1, 0 and +0.1.
    const double flicker = -0.1 + 0.1 * (frame % 3);
    const double endScale = laser.beamWidth / 32 + flicker;
    const LASER_SECTION& end = laser.sections[1];
    // The far glow sits at the midpoint of section 1's edge.
    const double endX = (static_cast<double>(end.leftX) + end.rightX) / 2;
    const double endY = (static_cast<double>(end.leftY) + end.rightY) / 2;
    if (frame <= 0) {
      if (inPlayersLayer) {
        // The cell is frame / 2 + 30; frame −20 gives cell 20, which moves toward cell 30 as frame
        // approaches 0.
        kit::gfx::DrawImageRegion(static_cast<int>(laser.baseX - 32),
                                  static_cast<int>(laser.baseY - 32),
                                  kWarningCellSize * (frame / 2 + kWarningFirstCell), 0,
                                  kWarningCellSize, kWarningCellSize, g_laserEffectImage, true);
      }
      // The scale grows from 0 at frame −60 to 1.8 at frame 0.
      DrawGlow(laser.baseX, laser.baseY, (frame + 60) * 1.8 / 60, glow);
    } else if (frame <= 26) {
      // Over frames 1-26 the base glow shrinks linearly from 1.8 to beamWidth / 32, plus flicker.
      DrawGlow(laser.baseX, laser.baseY, 1.8 - (1.8 - laser.beamWidth / 32) * frame / 26 + flicker,
               glow);
      DrawGlow(endX, endY, endScale, glow);
    } else {
      // After frame 26 the near glow follows the laser's current position instead of its base.
      DrawGlow(laser.x, laser.y, endScale, glow);
      DrawGlow(endX, endY, endScale, glow);
    }
  }
  // Records how many vertices of laserBatch_ hold this frame's segments.
  laserBatchUsed_ = used;
  // At least one whole segment is needed before the triangle list is drawn.
  if (used >= kVerticesPerSegment) {
    kit::gfx::SetBlendMode(kit::gfx::kBlendAdd, 255);
    kit::gfx::DrawTriangles(laserBatch_.data(), used, g_laserImage, true);
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}
