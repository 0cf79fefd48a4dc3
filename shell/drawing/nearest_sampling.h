#pragma once
// Draws with nearest sampling while the guard lives, then puts back the sampling it found: the
// pixel-exact pieces (bitmap fonts, frames, meters) must not blur whatever the caller set.
#include "kit/gfx.h"

class NearestSampling {
 public:
  NearestSampling() : saved_(kit::gfx::GetSampling()) { kit::gfx::SetSampling(kit::gfx::kNearest); }
  ~NearestSampling() { kit::gfx::SetSampling(saved_); }
  NearestSampling(const NearestSampling&) = delete;
  NearestSampling& operator=(const NearestSampling&) = delete;

 private:
  int saved_;
};
