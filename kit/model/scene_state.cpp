/*
 * Keeps one set of scene settings for the whole process, written by the kit::scene setters and put
 * back to its defaults by Reset. CurrentScene turns those settings into the renderer's
 * SceneUniforms. It builds the view matrix from the camera's place and turns, and the projection
 * from the current target's size, the screen centre and the clip range. It also moves the default
 * light into view space. Project sends a point through the same two matrices, so its answer
 * matches what is drawn on the target that is current at the call.
 */
#include <algorithm>
#include <cmath>

#include "kit/gfx/internal.h"
#include "kit/model/scene_state.h"
#include "kit/scene.h"

namespace kit::scene {
namespace {

// Smallest near distance; SetClipRange keeps the near plane at or beyond it so the depth terms of
// the projection stay finite.
constexpr double kMinNear = 1e-3;

struct SceneSettings {
  double position[3] = {0, 0, 0};
  // Camera turns in radians, since they reach std::cos and std::sin through CameraOrientation.
  double vertical = 0, horizontal = 0, twist = 0;
  double nearDistance = 10, farDistance = 10000;
  double centreX = 320, centreY = 240;
  bool lighting = true;
  bool light = true;
  Colour diffuse{1, 1, 1, 1}, specular{0, 0, 0, 0}, ambient{0.25F, 0.25F, 0.25F, 0};
  bool fog = false;
  float fogColour[3] = {0, 0, 0};
  double fogStart = 0, fogEnd = 1;
};

SceneSettings& Settings() {
  static SceneSettings settings;
  return settings;
}

// Drops the alpha channel, because the uniforms take three components for each colour.
void Rgb(const Colour& c, float out[3]) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
}

}  // namespace

void SetCamera(double x, double y, double z, double vertical, double horizontal, double twist) {
  SceneSettings& s = Settings();
  s.position[0] = x;
  s.position[1] = y;
  s.position[2] = z;
  s.vertical = vertical;
  s.horizontal = horizontal;
  s.twist = twist;
}

void SetClipRange(double nearDistance, double farDistance) {
  SceneSettings& s = Settings();
  s.nearDistance = std::max(nearDistance, kMinNear);
  // Far is pushed strictly past near so that far minus near in Projection is never zero:
  // SetClipRange(0, 0) gives near 0.001 and far 0.002000001.
  s.farDistance = std::max(farDistance, s.nearDistance * (1 + 1e-6) + kMinNear);
}

void SetScreenCentre(double x, double y) {
  Settings().centreX = x;
  Settings().centreY = y;
}

void SetLighting(bool on) {
  Settings().lighting = on;
}

void SetDefaultLight(bool on) {
  Settings().light = on;
}

void SetDefaultLightColours(Colour diffuse, Colour specular, Colour ambient) {
  SceneSettings& s = Settings();
  s.diffuse = diffuse;
  s.specular = specular;
  s.ambient = ambient;
}

void SetFog(bool on) {
  Settings().fog = on;
}

void SetFogColour(int red, int green, int blue) {
  float* c = Settings().fogColour;
  // Each channel is held to 0..255 and then scaled to 0..1: 300 gives 1.0 and 128 gives about
  // 0.502.
  c[0] = static_cast<float>(std::clamp(red, 0, 255)) / 255.0F;
  c[1] = static_cast<float>(std::clamp(green, 0, 255)) / 255.0F;
  c[2] = static_cast<float>(std::clamp(blue, 0, 255)) / 255.0F;
}

void SetFogRange(double start, double end) {
  Settings().fogStart = start;
  Settings().fogEnd = end;
}

void GetCamera(double* x, double* y, double* z, double* vertical, double* horizontal,
               double* twist) {
  const SceneSettings& s = Settings();
  *x = s.position[0];
  *y = s.position[1];
  *z = s.position[2];
  *vertical = s.vertical;
  *horizontal = s.horizontal;
  *twist = s.twist;
}

void GetFogRange(double* start, double* end) {
  *start = Settings().fogStart;
  *end = Settings().fogEnd;
}

bool FogOn() {
  return Settings().fog;
}

bool DefaultLightOn() {
  return Settings().light;
}

void Reset() {
  // Every field goes back to its initializer; the model registry's ReleaseAll calls this.
  Settings() = SceneSettings{};
}

// The view matrix is row-major and is applied by rows. A point on the view axis lands on (centreX,
// centreY), and in general screenX = centreX + focal·x/z and screenY = centreY − focal·y/z in view
// coordinates.
bool Project(double x, double y, double z, double* screenX, double* screenY) {
  model::transform::Mat4 view;
  const render::SceneUniforms scene = model::internal::CurrentScene(&view);
  const double p[4] = {x, y, z, 1};
  double v[4] = {}, c[4] = {};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) v[r] += view[r * 4 + k] * p[k];
  // scene.projection is column-major.
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) c[r] += scene.projection[k * 4 + r] * v[k];
  // Clip w equals the view depth, so a point on or behind the camera's plane has no place on the
  // target.
  if (c[3] <= 0) return false;
  int width = 0, height = 0;
  gfx::internal::CurrentTargetSize(&width, &height);
  *screenX = (c[0] / c[3] + 1) * width / 2;
  *screenY = (c[1] / c[3] + 1) * height / 2;
  return true;
}

}  // namespace kit::scene

namespace kit::model::internal {

render::SceneUniforms CurrentScene(transform::Mat4* view) {
  using namespace transform;
  const scene::SceneSettings& s = scene::Settings();
  const Mat3 orientation = CameraOrientation(s.vertical, s.horizontal, s.twist);
  *view = ViewMatrix({s.position[0], s.position[1], s.position[2]}, orientation);
  int width = 0, height = 0;
  gfx::internal::CurrentTargetSize(&width, &height);
  render::SceneUniforms out;
  ToColumnMajor(*view, out.view);
  ToColumnMajor(Projection(width, height, s.centreX, s.centreY, s.nearDistance, s.farDistance),
                out.projection);
  out.lighting = s.lighting;
  out.light = s.light;
  // The default light travels along (0, -1, 1) / sqrt 2 in the world.
  const double k = 1 / std::sqrt(2.0);
  const double world[3] = {0, -k, k};
  // Only the rotation part of the view turns a direction; with an unturned camera the light stays
  // (0, −0.707, 0.707).
  const Mat3 toView = Upper(*view);
  for (int r = 0; r < 3; ++r)
    out.lightDirection[r] = static_cast<float>(
        toView[r * 3] * world[0] + toView[r * 3 + 1] * world[1] + toView[r * 3 + 2] * world[2]);
  scene::Rgb(s.diffuse, out.diffuse);
  scene::Rgb(s.specular, out.specular);
  scene::Rgb(s.ambient, out.ambient);
  out.fog = s.fog;
  for (int i = 0; i < 3; ++i) out.fogColour[i] = s.fogColour[i];
  // fogEnd is raised to at least fogStart + 0.001, so an end set below the start also ends up just
  // past it: start 100 with end 50 sends 100.001.
  out.fogStart = static_cast<float>(s.fogStart);
  // A fog that starts where it ends is a sharp step there.
  out.fogEnd = static_cast<float>(std::max(s.fogEnd, s.fogStart + 1e-3));
  return out;
}

}  // namespace kit::model::internal
