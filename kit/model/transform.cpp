/*
 * Builds the 3-D scene's matrices as row-major doubles that act on column vectors. These are the
 * rotations and their products, the model matrix, the camera orientation with its inverse as the
 * view matrix, and the perspective projection. ToColumnMajor transposes them and narrows them to
 * the float layout the renderer takes. Upper and NormalMatrix derive the 3 x 3 parts that turn
 * directions and normals.
 */
#include "kit/model/transform.h"

#include <cmath>
#include <numbers>

namespace kit::model::transform {

Mat3 RotationX(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {1, 0, 0, 0, c, -s, 0, s, c};
}

Mat3 RotationY(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {c, 0, s, 0, 1, 0, -s, 0, c};
}

Mat3 RotationZ(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {c, -s, 0, s, c, 0, 0, 0, 1};
}

// out = a·b; on a column vector b acts first, which is how ModelMatrix applies the x turn before y
// and y before z.
Mat3 Multiply(const Mat3& a, const Mat3& b) {
  Mat3 out{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) out[r * 3 + c] += a[r * 3 + k] * b[k * 3 + c];
  return out;
}

Mat3 Transposed(const Mat3& m) {
  return {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
}

Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 out{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k) out[r * 4 + c] += a[r * 4 + k] * b[k * 4 + c];
  return out;
}

namespace {

Mat4 Affine(const Mat3& m, const std::array<double, 3>& t) {
  return {m[0], m[1], m[2], t[0], m[3], m[4], m[5], t[1], m[6], m[7], m[8], t[2], 0, 0, 0, 1};
}

}  // namespace

Mat4 ModelMatrix(const std::array<double, 3>& position, const std::array<double, 3>& rotation,
                 const std::array<double, 3>& scale) {
  Mat3 m =
      Multiply(RotationZ(rotation[2]), Multiply(RotationY(rotation[1]), RotationX(rotation[0])));
  // Scaling column c multiplies by diag(scale) on the right, so the scale acts before any turn.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[r * 3 + c] *= scale[c];
  return Affine(m, position);
}

Mat3 CameraOrientation(double vertical, double horizontal, double twist) {
  // A positive twist rolls the camera counter-clockwise, so the picture turns clockwise.
  return Multiply(RotationY(horizontal), Multiply(RotationX(vertical), RotationZ(twist)));
}

Mat4 ViewMatrix(const std::array<double, 3>& position, const Mat3& orientation) {
  // The transpose is the inverse only because orientation is a pure rotation. t = −Rᵀ·position
  // puts the camera at the origin, so an unturned camera at (0, 0, −100) sees the world origin at
  // view z 100.
  const Mat3 inverse = Transposed(orientation);
  std::array<double, 3> t{};
  for (int r = 0; r < 3; ++r)
    t[r] = -(inverse[r * 3] * position[0] + inverse[r * 3 + 1] * position[1] +
             inverse[r * 3 + 2] * position[2]);
  return Affine(inverse, t);
}

Mat4 Projection(int width, int height, double centreX, double centreY, double nearDistance,
                double farDistance) {
  // A zero or negative size counts as 1 so the divisions below stay finite; a target 480 pixels
  // tall gives a focal length of about 579.4.
  const double w = width > 0 ? width : 1, h = height > 0 ? height : 1;
  const double focal = (h / 2) / std::tan(std::numbers::pi / 8);  // 45° over the height
  // The fourth row copies view z into w, so +z looks forward; depth divided by w is −1 at z = n
  // and +1 at z = f.
  const double n = nearDistance, f = farDistance;
  // Target pixel y grows downwards and maps to clip y growing upwards (the 2-D convention: row 0
  // of every target is its top row).
  return {2 * focal / w,
          0,
          2 * centreX / w - 1,
          0,
          0,
          -2 * focal / h,
          2 * centreY / h - 1,
          0,
          0,
          0,
          (f + n) / (f - n),
          -2 * f * n / (f - n),
          0,
          0,
          1,
          0};
}

Mat3 NormalMatrix(const Mat3& rotation, const std::array<double, 3>& scale) {
  Mat3 m = rotation;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[r * 3 + c] /= scale[c] != 0 ? scale[c] : 1;
  return m;
}

void ToColumnMajor(const Mat4& m, float out[16]) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[c * 4 + r] = static_cast<float>(m[r * 4 + c]);
}

void ToColumnMajor(const Mat3& m, float out[9]) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[c * 3 + r] = static_cast<float>(m[r * 3 + c]);
}

// Indices 3, 7 and 11 hold the translation and are left out, so the result turns directions
// without moving them.
Mat3 Upper(const Mat4& m) {
  return {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
}

}  // namespace kit::model::transform
