// The drawing kit's pieces: the window frames of five styles, the check boxes and radio buttons,
// and the meter bar.
#include <algorithm>
#include <cmath>

#include "tools/mkdata/shading.h"
#include "tools/mkdata/sprites.h"

namespace mkdata {
namespace {

struct FrameStyle {
  int row, thickness, length;
  Rgba outer, inner;
};

// Colour across a frame edge: t = 0 at the outside, 1 at the inside.
Rgba EdgeColour(const FrameStyle& s, float t) {
  return Mixed(s.outer, s.inner, t);
}

void PaintFrameStyle(Image& img, const FrameStyle& s) {
  int a = s.thickness, d = s.length, row = s.row;
  // Corner (7 x 7): the top-left corner, outer edges along the top and the left.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      int depth = std::min(x, y);
      if (depth < a) img.At(x, row + y) = EdgeColour(s, (depth + 0.5f) / a);
    }
  // Left side piece (a x d): the edge runs down; the outside is at x = 0.
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < a; ++x) img.At(7 + x, row + y) = EdgeColour(s, (x + 0.5f) / a);
  // Top piece (d x a): the edge runs across; the outside is at y = 0.
  for (int y = 0; y < a; ++y)
    for (int x = 0; x < d; ++x) img.At(a + 7 + x, row + y) = EdgeColour(s, (y + 0.5f) / a);
}

}  // namespace

void MakeScreenPieces(ImageSink& sink) {
  const FrameStyle styles[] = {
      {0, 2, 7, MakeRgba(0.6f, 0.8f, 1), MakeRgba(0.2f, 0.35f, 0.7f)},
      {7, 3, 7, MakeRgba(1, 1, 1), MakeRgba(0.3f, 0.45f, 0.8f)},
      {14, 5, 7, MakeRgba(0.85f, 0.9f, 1), MakeRgba(0.15f, 0.2f, 0.4f)},
      {21, 2, 7, MakeRgba(1, 0.9f, 0.55f), MakeRgba(0.7f, 0.45f, 0.15f)},
      {28, 4, 4, MakeRgba(0.4f, 0.9f, 1, 0.6f), MakeRgba(0.1f, 0.3f, 0.6f, 0.2f)},
  };
  Image frame(32, 40);
  for (const FrameStyle& s : styles) PaintFrameStyle(frame, s);
  sink.Put("data2/frame.png", frame);

  Image input(26, 25);
  for (int k = 0; k < 2; ++k) {
    float x0 = 13.0f * k;
    FillPolygon(input,
                {{x0 + 0.5f, 0.5f}, {x0 + 12.5f, 0.5f}, {x0 + 12.5f, 12.5f}, {x0 + 0.5f, 12.5f}},
                Flat(MakeRgba(0.75f, 0.85f, 1)));
    FillPolygon(input, {{x0 + 2, 2}, {x0 + 11, 2}, {x0 + 11, 11}, {x0 + 2, 11}},
                Flat(MakeRgba(0.08f, 0.1f, 0.2f)));
    if (k == 1) {
      DrawLine(input, {x0 + 3.5f, 6.5f}, {x0 + 5.8f, 9.5f}, 2.0f, MakeRgba(0.4f, 1, 0.7f));
      DrawLine(input, {x0 + 5.8f, 9.5f}, {x0 + 10, 3.5f}, 2.0f, MakeRgba(0.4f, 1, 0.7f));
    }
    float cx = 12.0f * k + 6, cy = 19;
    FillEllipse(input, cx, cy, 5.6f, 5.6f, Flat(MakeRgba(0.75f, 0.85f, 1)));
    FillEllipse(input, cx, cy, 4.2f, 4.2f, Flat(MakeRgba(0.08f, 0.1f, 0.2f)));
    if (k == 1)
      FillEllipse(input, cx, cy, 2.4f, 2.4f,
                  Radial(MakeRgba(1, 1, 1), MakeRgba(0.4f, 1, 0.7f), cx, cy, 2.4f));
  }
  sink.Put("data2/input.png", input);

  // The meter is stretched to 415 x 4 and coloured by the caller: a white bar with a bright top.
  Image meter(64, 4);
  const float rows[4] = {1.0f, 0.9f, 0.75f, 0.6f};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 64; ++x) meter.At(x, y) = MakeRgba(rows[y], rows[y], rows[y]);
  sink.Put("data2/meter_ber.png", meter);
}

}  // namespace mkdata
