#include "game/screen/game.h"
#include "shell/loop/main_loop.h"

// The program has no command-line options: the entry ignores its arguments.
int main() {
  RegisterGameScenes();
  return WinMain();
}
