/*
 * Carries the 2-D sprite object through its life. Clear resets every field and calls the Init and
 * Reset hooks, Step drives one frame, Move does the motion, and Draw renders the graph with its
 * blend and colour. The position is a base point moved by speed along direction (rebuilt from the
 * velocity when accelerating), plus an orbit around the base and a fixed offset. The object may
 * own its graph image; the destructor, Clear and SetGraph delete it only while ownsGraph is 1.
 */
#include "shell/sprites/sprite_object.h"

#include <cmath>
#include <numbers>

#include "kit/gfx.h"

// Inside the constructor the virtual calls resolve to this class, so Clear runs this class's empty
// Init and Reset, not a subclass's.
CL_SEQUENCE_OBJECT::CL_SEQUENCE_OBJECT() {
  Clear();
}

CL_SEQUENCE_OBJECT::~CL_SEQUENCE_OBJECT() {
  if (ownsGraph == 1) kit::gfx::DeleteImage(graph);
}

void CL_SEQUENCE_OBJECT::Clear() {
  active = 0;
  frameCounter = 0;
  x = y = prevX = prevY = baseX = baseY = 0;
  speed = direction = turnRate = accel = accelDirection = 0;
  orbitRadius = orbitRadiusSpeed = orbitRadiusAccel = 0;
  orbitAngle = orbitAngleSpeed = orbitAngleAccel = 0;
  offsetX = offsetY = 0;
  // Has to come before graph is set to -1 and ownsGraph to 0 further down, or the owned image
  // could no longer be found.
  if (ownsGraph == 1) kit::gfx::DeleteImage(graph);
  angle = angleSpeed = angleAccel = 0;
  ownsGraph = 0;
  faceMovement = 0;
  drawAboutCentre = 1;
  graph = -1;
  width = height = 0;
  scale = 1.0;
  scaleSpeed = scaleAccel = 0;
  blendMode = 1;
  alpha = 255.0;
  alphaSpeed = alphaAccel = 0;
  red = green = blue = 255.0;
  ClearTweens(tweens);
  ClearLinks(links);
  Init();
  Reset();
}

void CL_SEQUENCE_OBJECT::Step() {
  // Update runs before the links and tweens, so it sees the values they wrote on the previous
  // frame.
  if (Update() == 1) return;
  StepLinks(links);
  StepTweens(tweens);
  Move();
  if (PostUpdate() == 1) return;
  Draw();
  ++frameCounter;
}

void CL_SEQUENCE_OBJECT::Move() {
  prevX = x;
  prevY = y;
  double ax = 0, ay = 0;
  if (accel != 0) {
    ax = accel * std::cos(accelDirection);
    ay = accel * std::sin(accelDirection);
  }
  direction += turnRate;
  const double vx = speed * std::cos(direction) + ax;
  const double vy = speed * std::sin(direction) + ay;
  // An accelerated object never gets a negative speed: its direction turns round instead.
  if (accel != 0) {
    direction = std::atan2(vy, vx);
    speed = std::sqrt(vx * vx + vy * vy);
  }
  baseX += vx;
  baseY += vy;
  orbitRadiusSpeed += orbitRadiusAccel;
  orbitRadius += orbitRadiusSpeed;
  orbitAngleSpeed += orbitAngleAccel;
  orbitAngle += orbitAngleSpeed;
  x = baseX + offsetX + orbitRadius * std::cos(orbitAngle);
  y = baseY + offsetY + orbitRadius * std::sin(orbitAngle);

  if (faceMovement) {
    if (frameCounter == 0) {
      // The first step has no displacement yet: start from the motion the object was given.
      if (std::fabs(speed) > 0.1) angle += direction;
      if (std::fabs(orbitRadiusSpeed) > 0.1) angle += orbitAngle;
      angle += std::numbers::pi / 2;
    } else if (std::fabs(speed) > 0.1 || std::fabs(orbitRadiusSpeed) > 0.1) {
      // Follows the actual displacement. An image pointing up faces the motion: moving straight up
      // gives atan2 = -π/2, and so angle 0.
      angle = std::atan2(y - prevY, x - prevX) + std::numbers::pi / 2;
    }
  }

  // Each speed takes its acceleration before it is applied, so an acceleration already counts on
  // the step it is set.
  alphaSpeed += alphaAccel;
  scaleSpeed += scaleAccel;
  angleSpeed += angleAccel;
  scale += scaleSpeed;
  alpha += alphaSpeed;
  angle += angleSpeed;
}

void CL_SEQUENCE_OBJECT::Draw() {
  // The blend setting clamps the parameter; the field itself stays unclamped.
  kit::gfx::SetBlendMode(blendMode, static_cast<int>(alpha));
  kit::gfx::SetColourMultiplier(static_cast<int>(red), static_cast<int>(green),
                                static_cast<int>(blue));
  if (drawAboutCentre == 1) {
    kit::gfx::DrawImageRotated(static_cast<float>(x), static_cast<float>(y), scale, angle, graph,
                               true, false);
  } else {
    kit::gfx::DrawImageRotatedAbout(static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, scale,
                                    angle, graph, true, false);
  }
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  kit::gfx::SetColourMultiplier(255, 255, 255);
}

void CL_SEQUENCE_OBJECT::SetGraph(int newGraph) {
  // After this the object owns nothing, and the new image is never deleted by it.
  if (ownsGraph == 1) {
    kit::gfx::DeleteImage(graph);
    ownsGraph = 0;
  }
  graph = newGraph;
  // Width and height always follow the image now in use.
  kit::gfx::GetImageSize(graph, &width, &height);
}
