// Step and Draw of 2,000 sprite objects, each with two tweens and a link, once per frame: the
// load of a busy bullet screen. Reported per object. Run headless with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kit/gfx.h"
#include "kit/system.h"
#include "shell/sprites/sprite_object.h"

namespace {
constexpr int kObjects = 2000;

struct Scene {
  int target = -1;
  int card = -1;
  std::vector<std::unique_ptr<CL_SEQUENCE_OBJECT>> objects;
  double anchor = 0;
};

// A sprite object that only moves (its Draw is empty), to separate motion from drawing.
struct Unseen : CL_SEQUENCE_OBJECT {
  void Draw() override {}
};

bool StartKit(kit::Backend backend) {
  kit::SetBackend(backend);
  return kit::Start() == 0;
}

template <typename Object>
void Populate(Scene& scene) {
  scene.target = kit::gfx::MakeDrawTarget(640, 480, false);
  scene.card = kit::gfx::MakeDrawTarget(16, 16, true);
  for (int i = 0; i < kObjects; ++i) {
    auto object = std::make_unique<Object>();
    object->SetGraph(scene.card);
    object->baseX = i % 480;
    object->baseY = (i * 7) % 480;
    object->speed = 1.5;
    object->direction = i * 0.01;
    object->turnRate = 0.001;
    object->angleSpeed = 0.02;
    object->alpha = 200;
    // Two tweens that stay pending and a link that follows a shared anchor: the slots are
    // scanned and written every step.
    AddTween(object->tweens, &object->speed, 0, kTweenDouble, 1 << 30);
    AddTween(object->tweens, &object->blendMode, 2, kTweenInt, 1 << 30);
    AddLink(object->links, &object->offsetX, &scene.anchor, i * 0.001);
    scene.objects.push_back(std::move(object));
  }
}

template <typename Object>
void StepFrames(benchmark::State& state, kit::Backend backend) {
  if (!StartKit(backend)) {
    state.SkipWithError("the kit did not start");
    return;
  }
  {
    Scene scene;
    Populate<Object>(scene);
    kit::gfx::SelectDrawTarget(scene.target);
    for (auto _ : state) {
      scene.anchor += 0.5;
      for (auto& object : scene.objects) object->Step();
      // Sends the frame's batches on, as the end of a frame does.
      kit::gfx::SelectBackBuffer();
      kit::gfx::Present();
      kit::gfx::SelectDrawTarget(scene.target);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    // Seconds per object (printed with an SI prefix: "150n" is 150 ns).
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  kit::Shutdown();
}

void BM_SpriteStepDraw_Null(benchmark::State& state) {
  StepFrames<CL_SEQUENCE_OBJECT>(state, kit::Backend::Null);
}
void BM_SpriteStepDraw_Gl(benchmark::State& state) {
  StepFrames<CL_SEQUENCE_OBJECT>(state, kit::Backend::Gl);
}
void BM_SpriteStepOnly(benchmark::State& state) {
  StepFrames<Unseen>(state, kit::Backend::Null);
}

BENCHMARK(BM_SpriteStepOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteStepDraw_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteStepDraw_Gl)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
