// Presenting: where the back buffer lands in the window, at the window's real size whatever SDL
// says it is, the mouse mapped back through the same box, and the observer called at each present.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/gfx.h"
#include "kit/gfx/service.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/back_buffer_picture.h"

namespace kit_test {
namespace {

namespace gfx = kit::gfx;

struct Window {
  const char* name;
  bool windowed;
  double scale;
  // Asks SDL for full screen once started: the offscreen driver's surface keeps the size it was
  // made with while SDL reports the desktop's, as a full-screen window does under an X server with
  // no window manager. The picture must fill the surface the window really has.
  bool fullScreenAfterStart = false;
};
void PrintTo(const Window& window, std::ostream* os) {
  *os << window.name;
}

class Present : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    kit::SetBackend(kit::Backend::Gl);
    kit::SetWindowed(GetParam().windowed);
    kit::SetWindowScale(GetParam().scale);
    kit::SetWaitVBlank(false);
    ASSERT_EQ(kit::Start(), 0);
    if (GetParam().fullScreenAfterStart) {
      SDL_Window* window = SDL_GL_GetCurrentWindow();
      ASSERT_NE(window, nullptr);
      ASSERT_EQ(SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP), 0);
    }
  }
  void TearDown() override {
    kit::Shutdown();
    kit::SetWindowed(true);
    kit::SetWindowScale(1.0);
  }
};

void Box(int x0, int y0, int x1, int y1, Rgba c) {
  gfx::DrawBox(x0, y0, x1, y1, gfx::PackColour(c.r, c.g, c.b), true);
}

TEST_P(Present, ThePictureFillsTheWindowsRealSizeAtFourToThree) {
  gfx::SetBlendMode(gfx::kBlendNone, 255);
  Box(0, 0, 320, 240, kRed);
  Box(320, 0, 640, 240, kGreen);
  Box(0, 240, 320, 480, kBlue);
  Box(320, 240, 640, 480, kWhite);
  gfx::Present();

  int width = 0, height = 0;
  const std::vector<std::uint8_t> window = gfx::ReadWindowPixels(&width, &height);
  ASSERT_GT(width, 0);
  if (GetParam().fullScreenAfterStart) {
    EXPECT_EQ(width, 640);  // what the surface was made with
    EXPECT_EQ(height, 480);
  }
  ASSERT_EQ(window.size(), static_cast<std::size_t>(width) * height * 4);
  WritePng((vxo::test::ScreensDir() / "kit_present_").string() + GetParam().name + ".png", width,
           height,
           std::vector<Rgba>(reinterpret_cast<const Rgba*>(window.data()),
                             reinterpret_cast<const Rgba*>(window.data()) +
                                 static_cast<std::size_t>(width) * height));

  // The largest 4:3 box inside the window, centred.
  const double scale = std::min(width / 640.0, height / 480.0);
  const int boxW = static_cast<int>(640 * scale + 0.5), boxH = static_cast<int>(480 * scale + 0.5);
  const int left = (width - boxW) / 2, top = (height - boxH) / 2;
  auto at = [&](double fx, double fy) {
    return PixelAt(window, width, left + static_cast<int>(fx * (boxW - 1)),
                   top + static_cast<int>(fy * (boxH - 1)));
  };
  struct Spot {
    double fx, fy;
    Rgba expected;
  } spots[] = {{0.0, 0.0, kRed},   {0.25, 0.25, kRed},  {1.0, 0.0, kGreen}, {0.75, 0.25, kGreen},
               {0.0, 1.0, kBlue},  {0.25, 0.75, kBlue}, {1.0, 1.0, kWhite}, {0.75, 0.75, kWhite},
               {0.45, 0.45, kRed}, {0.55, 0.55, kWhite}};
  for (const Spot& s : spots) {
    EXPECT_TRUE(Near(at(s.fx, s.fy), s.expected, 2))
        << "at " << s.fx << ", " << s.fy << " of a " << width << " x " << height << " window";
  }

  // The mouse goes back through the same box: its corners and centre.
  int x = -1, y = -1;
  gfx::service::WindowToScreen(left, top, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  gfx::service::WindowToScreen(left + boxW / 2, top + boxH / 2, &x, &y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
}

INSTANTIATE_TEST_SUITE_P(Windows, Present,
                         ::testing::Values(Window{"windowed", true, 1.0},
                                           Window{"windowed_large", true, 1.5},
                                           Window{"full_screen", false, 1.0},
                                           Window{"full_screen_not_taken", true, 1.0, true}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return std::string(info.param.name);
                         });

class PresentObserver : public KitOnEach {
 protected:
  void TearDown() override {
    gfx::SetPresentObserver({});
    KitOnEach::TearDown();
  }
};

TEST_P(PresentObserver, SeesEveryPresentAfterItIsCountedUntilRemoved) {
  std::vector<long long> seen;
  gfx::SetPresentObserver([&seen] { seen.push_back(gfx::GetStats().presents); });
  const long long before = gfx::GetStats().presents;
  gfx::Present();
  gfx::Present();
  EXPECT_EQ(seen, (std::vector<long long>{before + 1, before + 2}));

  gfx::SetPresentObserver({});
  gfx::Present();
  EXPECT_EQ(seen.size(), 2u);
}

TEST_P(PresentObserver, StaysSetAcrossARestart) {
  int calls = 0;
  gfx::SetPresentObserver([&calls] { ++calls; });
  kit::Shutdown();
  gfx::Present();  // nothing is presented while the kit is stopped
  ASSERT_EQ(kit::Start(), 0);
  gfx::Present();
  EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, PresentObserver,
                         ::testing::Values(kit::Backend::Null, kit::Backend::Gl),
                         [](const ::testing::TestParamInfo<kit::Backend>& info) {
                           return std::string(info.param == kit::Backend::Gl ? "Gl" : "Null");
                         });

}  // namespace
}  // namespace kit_test
