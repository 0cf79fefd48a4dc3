#include "front/front_scenes.h"
#include "shell/loop/main_loop.h"

// The program has no command-line options: the entry ignores its arguments.
int main() {
  RegisterFrontScenes();
  return WinMain();
}
