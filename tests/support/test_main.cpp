// The main() of every test binary: headless defaults for SDL and the build's run and screen
// folders, unless the caller's environment already sets them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Mesa's software GL driver keeps a few allocations for the life of the process and is unloaded
// at exit, which the leak checker of the sanitizer build then reports from an unknown module.
// Holding the driver loaded keeps those allocations reachable, so real leaks of ours still show.
void KeepGlDriverLoaded() {
  for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(driver, RTLD_NOW | RTLD_NODELETE);
  }
}

}  // namespace

int main(int argc, char** argv) {
  KeepGlDriverLoaded();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("VXO_RUN_DIR", VXO_DEFAULT_RUN_DIR, 0);
  setenv("VXO_SCREENS_DIR", VXO_DEFAULT_SCREENS_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
