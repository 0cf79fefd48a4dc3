#pragma once
// Drawing in a fixed design space (units of 0..100 on both axes) mapped onto a cell of any size,
// so one painter serves every cell size a table asks for.
#include <cmath>
#include <vector>

#include "tools/mkdata/raster.h"

namespace mkdata {

class DesignCanvas {
 public:
  DesignCanvas(Image& image, float angle = 0.0f)
      : image_(image),
        sx_(image.width() / 100.0f),
        sy_(image.height() / 100.0f),
        cos_(std::cos(angle)),
        sin_(std::sin(angle)) {}

  Point Map(Point p) const {
    float dx = p.x - 50, dy = p.y - 50;
    float rx = dx * cos_ - dy * sin_, ry = dx * sin_ + dy * cos_;
    return Point{(50 + rx) * sx_, (50 + ry) * sy_};
  }
  float Scale() const { return (sx_ + sy_) / 2; }
  Image& image() { return image_; }

  void Polygon(std::initializer_list<Point> pts, const Shader& shader) {
    std::vector<Point> out;
    for (Point p : pts) out.push_back(Map(p));
    FillPolygon(image_, out, shader);
  }
  // Polygon and its mirror image about x = 50.
  void MirroredPolygon(std::initializer_list<Point> pts, const Shader& left, const Shader& right) {
    std::vector<Point> a, b;
    for (Point p : pts) {
      a.push_back(Map(p));
      b.push_back(Map({100 - p.x, p.y}));
    }
    FillPolygon(image_, a, left);
    FillPolygon(image_, b, right);
  }
  void Ellipse(Point c, float rx, float ry, const Shader& shader) {
    Point m = Map(c);
    FillEllipse(image_, m.x, m.y, rx * sx_, ry * sy_, shader);
  }
  void Ring(Point c, float inner, float outer, const Shader& shader) {
    Point m = Map(c);
    FillRing(image_, m.x, m.y, inner * Scale(), outer * Scale(), shader);
  }
  void Glow(Point c, float radius, Rgba colour, float strength = 1.0f) {
    Point m = Map(c);
    AddGlow(image_, m.x, m.y, radius * Scale(), colour, strength);
  }
  void GlowLine(Point a, Point b, float radius, Rgba colour, float strength = 1.0f) {
    AddGlowLine(image_, Map(a), Map(b), radius * Scale(), colour, strength);
  }
  void Line(Point a, Point b, float width, Rgba colour) {
    DrawLine(image_, Map(a), Map(b), width * Scale(), colour);
  }
  // Shaders work in image pixels; these turn design units into them.
  float X(float x) const { return x * sx_; }
  float Y(float y) const { return y * sy_; }
  float W(float w) const { return w * sx_; }

 private:
  Image& image_;
  float sx_, sy_, cos_, sin_;
};

}  // namespace mkdata
