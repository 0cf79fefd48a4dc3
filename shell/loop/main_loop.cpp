#include "shell/loop/main_loop.h"

#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "kit/gfx.h"
#include "kit/system.h"
#include "kit/text.h"
#include "shell/codec/frame_pacer.h"
#include "shell/drawing/screen.h"
#include "shell/loop/data_check.h"
#include "shell/loop/input.h"
#include "shell/scenes/scene.h"
#include "shell/scenes/widgets.h"
#include "shell/sound/sound.h"

namespace {

FramePacer framePacer;
FpsMeter fpsMeter;

// The colours of the kit's text-entry fields (the widget kit's only), in the kit's argument
// order; the last three are left as they are.
void SetInputFieldColours() {
  constexpr int kRgb[12][3] = {{0, 0, 0},       {0, 0, 0},      {80, 180, 255},  {0, 0, 0},
                               {255, 255, 255}, {50, 150, 255}, {50, 150, 255},  {50, 150, 255},
                               {255, 255, 255}, {50, 150, 255}, {100, 100, 100}, {255, 255, 255}};
  int colours[15];
  for (int i = 0; i < 12; ++i) {
    colours[i] = static_cast<int>(kit::gfx::PackColour(kRgb[i][0], kRgb[i][1], kRgb[i][2]));
  }
  for (int i = 12; i < 15; ++i) colours[i] = -1;
  kit::text::SetInputFieldColours(colours);
}

}  // namespace

int WinMain() {
  if (InitGame() == -1) return -1;

  // Each pass presents the picture the previous pass drew, then steps the scenes.
  int r = RunFrame();
  while (r == 0) {
    if (StepSceneStack() == 1) break;
    r = RunFrame();
  }
  RunFrame();  // shows the picture of the last step
  kit::Shutdown();
  return 0;
}

int InitGame() {
  LoadConfigFile(g_input);
  const CONFIG_DATA& config = g_input.config;

  kit::SetWindowed(config.fullScreen != 1);
  kit::SetWindowTitle("VEXEL ORVANE");
  kit::SetWindowScale(1.0 + 0.5 * config.windowSizeStep);
  // Mode 0 is paced by the present's wait for the vertical blank; every other mode runs without it.
  kit::SetWaitVBlank(config.pacingMode == kPaceVBlank);
  if (kit::Start() != 0) return -1;

  kit::SetScreenMode(kScreenWidth, kScreenHeight, config.colour16 != 0 ? 16 : 32, 60);
  kit::gfx::SetSampling(kit::gfx::kNearest);
  kit::ShowSystemCursor(false);
  // While the window is in the background every kit call waits, so the game stands still.
  kit::SetRunWhileInactive(false);
  // Before the first data file is read (InitScreenKit).
  archive::SetArchiveExtension(archive::kGameArchiveExtension);
  archive::SetArchiveKeyString(archive::kGameArchiveKeyString);
  ReportMissingData();
  kit::text::SetDefaultFont("ＭＳ ゴシック", 13, 1, -1);
  SetInputFieldColours();
  kit::SetDepthTest(true, true);
  InitScreenKit();

  g_widgetPools.enabled = 1;
  g_widgetPools.modal = 0;
  g_input.vbEnabled.fill(1);

  BootToTitle();
  return 0;
}

int RunFrame() {
  // While a modal dialog is open the shell keeps running frames without returning, so the scene
  // stack stands still; the dialog's close releases it.
  for (;;) {
    if (kit::ProcessMessages() != 0) return -1;
    PollMouse();
    PollKeyboard();
    PollJoypads();
    UpdateVirtualButtons();
    ServiceSoundEffects();
    ServiceBgmFade();
    ServiceMovieSlots();
    if (g_widgetPools.enabled == 1) DispatchWidgets(g_widgetPools);
    ComposeFrame();
    // The mode is read anew every pass.
    framePacer.Pace(g_input.config.pacingMode,
                    VBlankHoldsSixtyHz(kit::DisplayRefreshHz(), kit::WaitsForVBlank()));
    if (!ModalDialogHolds(g_widgetPools)) return 0;
  }
}

int MeasureFps() {
  return fpsMeter.Measure();
}

void PaceFrameHighRes() {
  framePacer.PaceHighRes();
}
