#pragma once
// The 3-D scene the models are drawn in: camera, clip range, screen centre, lighting and fog.
//
// Conventions. The world is left-handed: x right, y up, +z forward (into the screen). A model is
// scaled, then turned about x, then y, then z, then moved; a turn by θ about z takes (x, y) to
// (x cos θ − y sin θ, x sin θ + y cos θ), and likewise (y, z) about x and (z, x) about y. The
// camera starts looking along +z with y up; its vertical angle tilts the view down (positive
// looks down), its horizontal angle turns it towards +x, and its twist rolls it about the view
// axis (a positive twist turns the picture clockwise). The vertical field of view is 45° over the
// height of the draw target, with the camera's centre on the given point of the target.
// Lighting: every model receives the default light's ambient colour; the directional default
// light (travelling along (0, −1, 1)/√2) adds its diffuse and specular colours only while it is on.
// Fog is linear in view depth and touches models only. Back faces are drawn.
namespace kit::scene {

struct Colour {
  float r = 1, g = 1, b = 1, a = 1;
};

// Angles in radians.
void SetCamera(double x, double y, double z, double vertical, double horizontal, double twist);
// Distances along the view axis; the far one is kept beyond the near one.
void SetClipRange(double nearDistance, double farDistance);
// The point of the draw target the view axis passes through, in target pixels.
void SetScreenCentre(double x, double y);
// Off: models show their texture and material colour unlit.
void SetLighting(bool on);
void SetDefaultLight(bool on);
void SetDefaultLightColours(Colour diffuse, Colour specular, Colour ambient);
void SetFog(bool on);
void SetFogColour(int red, int green, int blue);
// View depths where the fog starts and where it is whole.
void SetFogRange(double start, double end);

// Where a world point lands on the current draw target, in target pixels (x right, y down); false
// when it lies behind the camera.
bool Project(double x, double y, double z, double* screenX, double* screenY);

// What was last set (tests read the scene back through these).
void GetCamera(double* x, double* y, double* z, double* vertical, double* horizontal,
               double* twist);
void GetFogRange(double* start, double* end);
bool FogOn();
bool DefaultLightOn();

// Every setting back to its start-up value (the kit does this at shutdown).
void Reset();

}  // namespace kit::scene
