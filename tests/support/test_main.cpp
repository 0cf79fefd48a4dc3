// The main() of every test binary: headless defaults for SDL and the build's run and screen
// folders, unless the caller's environment already sets them.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("VXO_RUN_DIR", VXO_DEFAULT_RUN_DIR, 0);
  setenv("VXO_SCREENS_DIR", VXO_DEFAULT_SCREENS_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
