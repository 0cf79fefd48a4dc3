#pragma once
// The matrices of the 3-D scene, in double, handed to the renderer as column-major floats.
#include <array>

namespace kit::model::transform {

// Row-major 3 x 3 and 4 x 4.
using Mat3 = std::array<double, 9>;
using Mat4 = std::array<double, 16>;

Mat3 RotationX(double a);
Mat3 RotationY(double a);
Mat3 RotationZ(double a);
Mat3 Multiply(const Mat3& a, const Mat3& b);
Mat3 Transposed(const Mat3& m);

// scale, then the turns about x, y, z, then the move.
Mat4 ModelMatrix(const std::array<double, 3>& position, const std::array<double, 3>& rotation,
                 const std::array<double, 3>& scale);
// The camera's own turns: twist about the view axis, then the vertical tilt, then the horizontal
// turn.
Mat3 CameraOrientation(double vertical, double horizontal, double twist);
// World to view: the inverse of the camera's placement.
Mat4 ViewMatrix(const std::array<double, 3>& position, const Mat3& orientation);
// View to clip for a target of width x height pixels, a 45° vertical field of view and the
// view axis through (centreX, centreY) (y down).
Mat4 Projection(int width, int height, double centreX, double centreY, double nearDistance,
                double farDistance);
Mat4 Multiply(const Mat4& a, const Mat4& b);
// The upper 3 x 3 of a model matrix turned into the matrix for its normals (inverse transpose).
Mat3 NormalMatrix(const Mat3& rotation, const std::array<double, 3>& scale);

void ToColumnMajor(const Mat4& m, float out[16]);
void ToColumnMajor(const Mat3& m, float out[9]);
Mat3 Upper(const Mat4& m);

}  // namespace kit::model::transform
