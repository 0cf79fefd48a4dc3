// Start-up to the first presented title frame. Each run is a fresh process started the way the
// program starts (the same scene registration, then the entry's start-up and main loop), in a
// folder holding the data set's archives, on the gl back end (headless under the offscreen video
// driver) or the null one. The clock stops when the present that shows the title's first picture
// has handed it to the window: the title is opened at the end of start-up, draws its first
// picture in its first step, and the next frame presents it. Goal: under 0.5 s.
//
//   build/bench/startup/startup_bench [RUNS]      (VXO_RUN_DIR: the data set, else build/run)
//
// A run's time is measured from just before the process is spawned, so it includes loading the
// program and its libraries; it is also split into the process's own start (spawn to the first
// line of main), the boot (configuration, kit, resources, score table, the title opened) and the
// first frames (the frame before the title's, the title's first step and its present). One run
// per back end comes first, untimed: it writes "config.dat" as a first start does.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "front/front_scenes.h"
#include "game/screen/game.h"
#include "kit/gfx.h"
#include "kit/system.h"
#include "shell/loop/main_loop.h"
#include "shell/scenes/scene.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC: one time line for every process

constexpr double kGoalSeconds = 0.5;
constexpr const char* kArchives[] = {"data.dat", "data2.dat", "data3.dat"};
constexpr const char* kChildFlag = "--one-start";

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// ---- one start (the child) ---------------------------------------------------------------------

// Prints "<main> <booted> <presented>" in steady-clock nanoseconds and the process's CPU time
// (every thread's, user and system) at the present in nanoseconds. 0 on success.
int OneStart(const char* backend) {
  const long long atMain = NowNs();
  kit::SetBackend(std::strcmp(backend, "gl") == 0 ? kit::Backend::Gl : kit::Backend::Null);
  RegisterGameScenes();
  RegisterFrontScenes();

  bool titleDrawn = false;
  long long presentedAt = 0;
  long long cpuAtPresent = 0;
  kit::gfx::SetPresentObserver([&] {
    if (!titleDrawn || presentedAt != 0) return;
    presentedAt = NowNs();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    cpuAtPresent = cpu.tv_sec * 1000000000LL + cpu.tv_nsec;
  });
  if (InitGame() != 0) {
    std::fprintf(stderr, "startup: the program did not start\n");
    return 2;
  }
  const long long booted = NowNs();
  const CL_SEQUENCE_DATA1* title = g_sceneStack.CurrentScene();
  if (title == nullptr) {
    std::fprintf(stderr, "startup: no title scene after start-up\n");
    return 2;
  }
  // The entry's loop, stopped once the title's first picture has been presented.
  int r = RunFrame();
  while (r == 0 && presentedAt == 0) {
    if (StepSceneStack() == 1) break;
    titleDrawn = titleDrawn || (g_sceneStack.CurrentScene() == title && title->frameCounter > 0);
    r = RunFrame();
  }
  if (presentedAt == 0) {
    std::fprintf(stderr, "startup: the program ended before the title was shown\n");
    return 2;
  }
  std::printf("%lld %lld %lld %lld\n", atMain, booted, presentedAt, cpuAtPresent);
  std::fflush(stdout);
  kit::Shutdown();
  return 0;
}

// ---- the runs (the parent) ---------------------------------------------------------------------

struct Run {
  double process = 0, boot = 0, frames = 0, total = 0;  // seconds of wall time
  double cpu = 0;  // the process's CPU time (all threads) up to the present
};

// Spawns one start; false when it failed.
bool SpawnStart(const std::string& self, const char* backend, Run* run) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(kChildFlag),
                             const_cast<char*>(backend), nullptr};
  pid_t pid = 0;
  const long long spawned = NowNs();
  const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (failed != 0) {
    close(out[0]);
    return false;
  }
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long atMain = 0, booted = 0, presented = 0, cpu = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "%lld %lld %lld %lld", &atMain, &booted, &presented, &cpu) != 4) {
    return false;
  }
  run->process = static_cast<double>(atMain - spawned) * 1e-9;
  run->boot = static_cast<double>(booted - atMain) * 1e-9;
  run->frames = static_cast<double>(presented - booted) * 1e-9;
  run->total = static_cast<double>(presented - spawned) * 1e-9;
  run->cpu = static_cast<double>(cpu) * 1e-9;
  return true;
}

void Summarise(const char* backend, const char* what, const std::vector<double>& seconds) {
  double sum = 0;
  for (double t : seconds) sum += t;
  const double mean = sum / static_cast<double>(seconds.size());
  std::printf("%-5s %-4s mean %.1f ms, min %.1f ms, max %.1f ms: mean %.2f of the goal\n", backend,
              what, mean * 1000, *std::min_element(seconds.begin(), seconds.end()) * 1000,
              *std::max_element(seconds.begin(), seconds.end()) * 1000, mean / kGoalSeconds);
}

// A fresh folder with links to the data set's archives and an empty replay folder.
fs::path MakeRunFolder(const fs::path& data) {
  std::string pattern = (fs::temp_directory_path() / "vxo-startup-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const fs::path folder = pattern;
  for (const char* archive : kArchives)
    fs::create_symlink(fs::absolute(data / archive), folder / archive);
  fs::create_directory(folder / "replay");
  return folder;
}

int Measure(int runs) {
  const char* env = std::getenv("VXO_RUN_DIR");
  const fs::path data =
      env != nullptr && *env != '\0' ? fs::path(env) : fs::path(VXO_DEFAULT_RUN_DIR);
  for (const char* archive : kArchives) {
    if (!fs::exists(data / archive)) {
      std::fprintf(stderr, "startup: no %s in %s: build the data_set target\n", archive,
                   data.c_str());
      return 2;
    }
  }
  // Headless unless the caller chose otherwise.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const fs::path folder = MakeRunFolder(data);
  if (folder.empty()) return 2;
  const fs::path previous = fs::current_path();
  fs::current_path(folder);

  int status = 0;
  std::printf("start-up to the first presented title frame, %d runs a back end (goal %.0f ms)\n",
              runs, kGoalSeconds * 1000);
  std::printf("%-5s %4s %10s %10s %10s %10s %10s\n", "", "run", "process", "boot", "frames",
              "total ms", "cpu ms");
  for (const char* backend : {"gl", "null"}) {
    Run run;
    if (!SpawnStart(self, backend, &run)) {  // untimed: the first start writes config.dat
      std::fprintf(stderr, "startup: the %s start failed\n", backend);
      status = 1;
      continue;
    }
    std::vector<double> totals, cpus;
    for (int i = 1; i <= runs; ++i) {
      if (!SpawnStart(self, backend, &run)) {
        std::fprintf(stderr, "startup: the %s start failed\n", backend);
        status = 1;
        break;
      }
      totals.push_back(run.total);
      cpus.push_back(run.cpu);
      std::printf("%-5s %4d %10.1f %10.1f %10.1f %10.1f %10.1f\n", backend, i, run.process * 1000,
                  run.boot * 1000, run.frames * 1000, run.total * 1000, run.cpu * 1000);
    }
    if (totals.empty()) continue;
    Summarise(backend, "wall", totals);
    Summarise(backend, "cpu", cpus);
  }
  fs::current_path(previous);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return OneStart(argv[2]);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
  return Measure(std::max(1, runs));
}
