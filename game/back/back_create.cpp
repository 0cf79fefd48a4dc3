/*
 * Maps a stage number to a newly allocated background, full or reduced by the configured graphics
 * quality. The title (-1) has a single class, and any other number gives null.
 */
#include <new>

#include "game/back/back.h"
#include "game/back/back_stage0.h"
#include "game/back/back_stage1.h"
#include "game/back/back_stage2.h"
#include "game/back/back_stage3.h"
#include "game/back/back_title.h"
#include "shell/loop/input.h"

namespace {

// Uses nothrow new, so a failed allocation also returns null, which the caller cannot tell apart
// from an unknown stage.
template <typename Full, typename Reduced>
CL_BACK* Make(bool full) {
  if (full) return new (std::nothrow) Full();
  return new (std::nothrow) Reduced();
}

}  // namespace

CL_BACK* CreateBackground(int stage) {
  const bool full = g_input.config.graphicsQuality == 0;
  switch (stage) {
    case -1:
      return new (std::nothrow) CL_BACKt();
    case 0:
      return Make<CL_BACK0, CL_BACK0b>(full);
    case 1:
      return Make<CL_BACK1, CL_BACK1b>(full);
    case 2:
      return Make<CL_BACK2, CL_BACK2b>(full);
    case 3:
      return Make<CL_BACK3, CL_BACK3b>(full);
    default:
      return nullptr;
  }
}
