// The scene stack: fade counters, starting, leaving, closing and resuming scenes and groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "shell/scenes/scene.h"

namespace {

// This is an ordered log of every hook and deletion across scenes and sprites; the assertions
// compare its exact sequence.
std::vector<std::string> g_events;

// Records every hook the stack calls, and runs an optional action in its Update.
class Scene : public CL_SEQUENCE_DATA1 {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  // Logging the deletion shows when the stack frees a scene, since the stack owns it.
  ~Scene() override { Log("deleted"); }

  void Draw() override { ++draws; }
  void Update() override {
    ++updates;
    // This lets a test act from inside a tick, for example starting or leaving a scene mid-step.
    if (onUpdate) onUpdate(*this);
  }
  void Init() override { Log("Init"); }
  void Enter() override { Log("Enter"); }
  void Leave() override { Log("Leave"); }
  void Close() override { Log("Close"); }
  void Resume() override { Log("Resume"); }

  int draws = 0;
  int updates = 0;
  // The action may clear itself from inside the call, as the nested-start test does.
  std::function<void(Scene&)> onUpdate;

 private:
  void Log(const char* what) { g_events.push_back(name_ + ":" + what); }
  std::string name_;
};

// This is a scene object that logs its steps and its deletion, used to check when objects run and
// when they are freed.
class Sprite : public CL_SEQUENCE_OBJECT {
 public:
  explicit Sprite(std::string name) : name_(std::move(name)) {}
  ~Sprite() override { g_events.push_back(name_ + ":deleted"); }
  void Step() override { g_events.push_back(name_ + ":Step"); }

 private:
  std::string name_;
};

class SceneStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stack is global and shared by all tests, so Clear deletes whatever an earlier test left
    // in it.
    g_sceneStack.Clear();
    g_events.clear();
    kit::log::SetQuiet(true);
  }
  void TearDown() override {
    g_sceneStack.Clear();
    kit::log::SetQuiet(false);
  }

  // Starts a scene and returns it (the stack owns it).
  static Scene* Start(const char* name, int fadeIn, int fadeOut, int newGroup) {
    auto scene = std::make_unique<Scene>(name);
    // The raw pointer is valid only while the stack keeps the scene; a refused start deletes it
    // immediately.
    Scene* raw = scene.get();
    ChangeScene(std::move(scene), fadeIn, fadeOut, newGroup);
    return raw;
  }

  // Only the last tick's result is returned; it is 1 once the stack has ended.
  static int Steps(int n) {
    int result = 0;
    for (int i = 0; i < n; ++i) result = StepSceneStack();
    return result;
  }

  static bool Happened(const std::string& event) {
    return std::find(g_events.begin(), g_events.end(), event) != g_events.end();
  }
};

TEST_F(SceneStackTest, AStartedSceneIsReadyOnTheTickItsFadeInEnds) {
  for (int fadeIn : {0, 1, 30}) {
    SCOPED_TRACE(fadeIn);
    g_sceneStack.Clear();
    Scene* title = Start("title", fadeIn, 30, 1);
    EXPECT_EQ(g_sceneStack.groupIndex, 0);
    EXPECT_EQ(g_sceneStack.sceneIndex, 0);
    EXPECT_EQ(title->active, 1);
    // A fade-in of 0 still needs one tick; otherwise the scene is ready on the tick equal to its
    // fade-in, for example tick 30 for 30.
    const int readyTick = fadeIn == 0 ? 1 : fadeIn;
    for (int tick = 1; tick <= readyTick; ++tick) {
      EXPECT_EQ(title->ready, 0) << "before tick " << tick;
      StepSceneStack();
    }
    EXPECT_EQ(title->ready, 1);
    EXPECT_EQ(title->reveal, fadeIn);
    // When a scene is ready, reveal has stopped at its fade-in, and a cover of -1 means no
    // fade-out has started.
    EXPECT_EQ(title->cover, -1);
  }
}

TEST_F(SceneStackTest, ANewGroupStartsOnceTheOldGroupIsCovered) {
  Scene* title = Start("title", 30, 30, 1);
  Steps(40);
  g_events.clear();
  Scene* game = Start("game", 30, 30, 1);
  // The old scene gets Leave at once, but the new group's Init and Enter wait until the old scene
  // is covered.
  EXPECT_EQ(g_events, (std::vector<std::string>{"title:Leave"}));
  EXPECT_EQ(title->active, 0);

  for (int tick = 1; tick <= 30; ++tick) {
    StepSceneStack();
    // The cover runs 0 to 29 over these 30 ticks, one behind the tick number.
    ASSERT_EQ(title->cover, tick - 1);
    ASSERT_EQ(g_sceneStack.groupIndex, 0) << "tick " << tick;
  }
  StepSceneStack();  // the 31st tick: the title's cover reaches its fade-out
  EXPECT_EQ(title->cover, 30);
  EXPECT_EQ(g_sceneStack.groupIndex, 1);
  EXPECT_EQ(g_sceneStack.sceneIndex, 0);
  EXPECT_EQ(g_sceneStack.groups[1]->scenes[0].get(), game);
  EXPECT_EQ(g_events, (std::vector<std::string>{"title:Leave", "game:Init", "game:Enter"}));

  const int titleDraws = title->draws;
  StepSceneStack();
  // Only the top group is ticked; groups below are neither drawn nor updated.
  EXPECT_EQ(title->draws, titleDraws) << "the group below is not ticked";
  EXPECT_EQ(game->draws, 1);
}

TEST_F(SceneStackTest, AMenuOverTheGameAndBackAgain) {
  Scene* game = Start("game", 30, 20, 1);
  Steps(30);
  ASSERT_EQ(game->ready, 1);
  g_events.clear();

  Scene* menu = Start("menu", 0, 0, 0);
  // Within the same group there is no wait: Leave, Init and Enter happen together at the call.
  EXPECT_EQ(g_events, (std::vector<std::string>{"game:Leave", "menu:Init", "menu:Enter"}));
  EXPECT_EQ(g_sceneStack.sceneIndex, 1);
  StepSceneStack();
  EXPECT_EQ(menu->ready, 1) << "fade-in 0: ready on its first tick";
  const int gameUpdates = game->updates;
  Steps(25);
  EXPECT_EQ(game->updates, gameUpdates) << "the game keeps drawing but gets no Update";
  EXPECT_EQ(game->cover, 20);
  // The game has 30 ticks, plus 1, plus 25 draws, so it keeps drawing under the menu while its
  // cover stays at its fade-out of 20.
  EXPECT_EQ(game->draws, 56);

  g_events.clear();
  ReturnToPreviousScene();
  // Returning closes the top scene and resumes the one below in the same call; the closing scene
  // is freed on a later tick.
  EXPECT_EQ(g_events, (std::vector<std::string>{"menu:Close", "game:Resume"}));
  EXPECT_EQ(game->active, 1);
  EXPECT_EQ(g_sceneStack.sceneIndex, 0);
  StepSceneStack();  // the menu (fade-in 0, cover -1) is deleted on its first closing tick
  EXPECT_TRUE(Happened("menu:deleted"));
  EXPECT_EQ(g_sceneStack.groups[0]->scenes[1], nullptr);
  int ticks = 1;
  while (game->ready == 0) {
    StepSceneStack();
    ++ticks;
  }
  // The first step after the return counts too, so the cover falls from 20 to 0 in 20 ticks in
  // all.
  EXPECT_EQ(ticks, 20) << "the resumed game's cover falls from 20 to 0";
}

// Deletion waits for fade-in plus one ticks whatever the fade-out; with fade-in 7, seven ticks
// leave it alive and the eighth deletes it.
TEST_F(SceneStackTest, AClosingSceneIsDeletedAfterItsFadeInPlusOneTicks) {
  for (int fadeIn : {0, 1, 7}) {
    SCOPED_TRACE(fadeIn);
    g_sceneStack.Clear();
    Start("game", 0, 0, 1);
    Scene* menu = Start("menu", fadeIn, 50, 0);
    Steps(fadeIn + 1);
    ASSERT_EQ(menu->cover, -1);
    g_events.clear();
    ReturnToPreviousScene();
    Steps(fadeIn);
    EXPECT_FALSE(Happened("menu:deleted"));
    StepSceneStack();
    EXPECT_TRUE(Happened("menu:deleted"));
  }
}

TEST_F(SceneStackTest, ClosingAGroupWaitsForAllItsScenesThenResumesTheGroupBelow) {
  Scene* title = Start("title", 30, 30, 1);
  Steps(40);
  Scene* game = Start("game", 10, 10, 1);
  Steps(31);
  ASSERT_EQ(g_sceneStack.groupIndex, 1);
  Steps(20);
  Start("menu", 0, 40, 0);
  Steps(5);
  g_events.clear();

  RequestCloseSceneGroup();
  // Only the menu gets Leave, because the game already left when the menu was started over it.
  EXPECT_EQ(g_events, (std::vector<std::string>{"menu:Leave"}));
  // The menu's cover has to rise from -1 to 40; the game's is already at its fade-out.
  for (int tick = 1; tick <= 40; ++tick) {
    StepSceneStack();
    ASSERT_EQ(g_sceneStack.groupIndex, 1) << "tick " << tick;
  }
  EXPECT_EQ(game->cover, 10);
  g_events.clear();
  StepSceneStack();  // the menu's cover reaches 40: the group closes
  // The group's scenes are deleted in slot order, and only then is the group below resumed.
  EXPECT_EQ(g_events, (std::vector<std::string>{"game:deleted", "menu:deleted", "title:Resume"}));
  EXPECT_EQ(g_sceneStack.groupIndex, 0);
  EXPECT_EQ(g_sceneStack.sceneIndex, 0);
  EXPECT_EQ(g_sceneStack.groups[1], nullptr);
  EXPECT_EQ(title->active, 1);
  // Once resumed, the title's cover falls from 30 to 0 over 30 ticks, and the stack keeps running
  // with 0.
  EXPECT_EQ(Steps(30), 0);
  EXPECT_EQ(title->ready, 1) << "the title's cover fell from 30 to 0";
}

TEST_F(SceneStackTest, ClosingTheLastGroupEndsTheProgram) {
  Start("title", 30, 30, 1);
  Steps(40);
  RequestCloseSceneGroup();
  for (int tick = 1; tick <= 30; ++tick) ASSERT_EQ(StepSceneStack(), 0) << "tick " << tick;
  // The 31st tick, when the cover reaches 30, deletes the last group, sets quit and returns 1;
  // later steps keep returning 1.
  EXPECT_EQ(StepSceneStack(), 1);
  EXPECT_TRUE(Happened("title:deleted"));
  EXPECT_EQ(g_sceneStack.groupIndex, -1);
  EXPECT_EQ(g_sceneStack.quit, 1);
  EXPECT_EQ(StepSceneStack(), 1);
}

TEST_F(SceneStackTest, ReturningFromTheOnlySceneEndsTheProgramOnceItHasFaded) {
  ReturnToPreviousScene();  // on the empty stack: nothing
  // An empty stack steps to 1.
  EXPECT_EQ(StepSceneStack(), 1);
  g_sceneStack.Clear();

  Start("title", 3, 3, 1);
  Steps(5);
  ReturnToPreviousScene();
  EXPECT_EQ(g_sceneStack.groupIndex, 0);
  EXPECT_EQ(Steps(3), 0);
  // With fade-in 3, three ticks keep the scene and the fourth deletes it; the group is removed on
  // the tick after.
  EXPECT_EQ(StepSceneStack(), 0) << "the 4th tick deletes the scene";
  EXPECT_TRUE(Happened("title:deleted"));
  EXPECT_EQ(StepSceneStack(), 1) << "the empty group goes and the stack is empty";
}

TEST_F(SceneStackTest, ASceneStartedDuringATickWaitsForTheNextFrame) {
  Scene* game = Start("game", 0, 0, 1);
  Scene* menu = nullptr;
  game->onUpdate = [&menu](Scene& self) {
    self.onUpdate = nullptr;
    menu = Start("menu", 0, 0, 0);
  };
  StepSceneStack();
  ASSERT_NE(menu, nullptr);
  // A scene pushed from inside Update is not drawn in the tick that created it.
  EXPECT_EQ(menu->draws, 0);
  StepSceneStack();
  EXPECT_EQ(menu->draws, 1);
}

TEST_F(SceneStackTest, ScenesAboveAGapAreNotTicked) {
  Start("bottom", 0, 0, 1);
  CL_SEQUENCE_DATA0& group = *g_sceneStack.groups[0];
  auto above = std::make_unique<Scene>("above");
  Scene* aboveRaw = above.get();
  // Slot 1 stays empty, so the scene in slot 2 sits above a gap; ticking stops at the first empty
  // slot.
  group.scenes[2] = std::move(above);
  Steps(3);
  EXPECT_EQ(aboveRaw->draws, 0);
  g_sceneStack.Clear();
  EXPECT_TRUE(Happened("above:deleted")) << "but it is still owned";
}

// A name with a number; appended, not prepended: GCC 12 at -O3 warns falsely on
// "literal" + std::string.
std::string Numbered(const char* prefix, int i) {
  return std::string(prefix).append(std::to_string(i));
}

TEST_F(SceneStackTest, StartsBeyondTheLimitsAreRefusedAndTheSceneDeleted) {
  Start("s0", 0, 0, 1);
  for (int i = 1; i < kMaxScenesPerGroup; ++i) Start(Numbered("s", i).c_str(), 0, 0, 0);
  // A full group has kMaxScenesPerGroup scenes, slots 0 to 9 here.
  ASSERT_EQ(g_sceneStack.sceneIndex, 9);
  Scene* top = static_cast<Scene*>(g_sceneStack.CurrentScene());
  g_events.clear();
  Start("s10", 0, 0, 0);
  // A refused start calls no hook; the scene is simply deleted.
  EXPECT_EQ(g_events, (std::vector<std::string>{"s10:deleted"}));
  EXPECT_EQ(top->active, 1) << "the current scene is left as it was";
  EXPECT_EQ(g_sceneStack.sceneIndex, 9);

  g_sceneStack.Clear();
  for (int i = 0; i < kMaxSceneGroups; ++i) {
    Start(Numbered("g", i).c_str(), 0, 0, 1);
    // Two steps let each new group actually start before the next start is requested.
    Steps(2);
  }
  ASSERT_EQ(g_sceneStack.groupIndex, 3);
  g_events.clear();
  Start("g4", 0, 0, 1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"g4:deleted"}));
  // A refused new group also leaves no pending push behind.
  EXPECT_EQ(g_sceneStack.pushRequest, 0);
  EXPECT_EQ(g_sceneStack.CurrentScene()->active, 1);
}

TEST_F(SceneStackTest, AClosingSceneWhoseIndexIsReusedIsDeletedNotLost) {
  Start("game", 0, 0, 1);
  Start("keyconfig", 30, 30, 0);
  Steps(40);
  ReturnToPreviousScene();  // closing: 31 ticks before it would be deleted
  StepSceneStack();
  g_events.clear();
  // This reuses slot 1 while keyconfig is still closing there; the old scene is deleted on the
  // next step rather than overwritten and lost.
  Scene* again = Start("keyconfig2", 30, 30, 0);
  StepSceneStack();
  EXPECT_TRUE(Happened("keyconfig:deleted"));
  EXPECT_EQ(g_sceneStack.groups[0]->scenes[1].get(), again);
  EXPECT_EQ(again->draws, 1);
}

TEST_F(SceneStackTest, ASceneThatReplacesItselfDuringItsUpdateIsDeletedAfterTheStep) {
  Start("game", 0, 0, 1);
  Scene* cont = Start("continue", 0, 0, 0);
  StepSceneStack();
  cont->onUpdate = [](Scene& self) {
    ReturnToPreviousScene();
    Start("gameover", 0, 0, 0);  // reuses the continue menu's index while it runs
    // The scene is still alive here: deletion of a scene replaced during its own Update waits
    // until the step ends, as the final event shows.
    self.updates += 100;         // still alive here
  };
  g_events.clear();
  StepSceneStack();
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"continue:Close", "game:Resume", "game:Leave",
                                      "gameover:Init", "gameover:Enter", "continue:deleted"}));
}

TEST_F(SceneStackTest, APendingSceneReplacedBeforeItStartsIsDeleted) {
  Start("title", 0, 5, 1);
  StepSceneStack();
  Start("game", 0, 0, 1);
  // This replaces the still-pending group start; the replaced game scene is deleted on the next
  // step.
  Scene* demo = Start("demo", 0, 0, 1);
  StepSceneStack();
  EXPECT_TRUE(Happened("game:deleted"));
  // The title's fade-out of 5 has to finish before group 1 opens with demo.
  Steps(6);
  EXPECT_EQ(g_sceneStack.groupIndex, 1);
  EXPECT_EQ(g_sceneStack.CurrentScene(), demo);
}

TEST_F(SceneStackTest, SpritesAreSteppedAfterTheirScenesAndDeletedWithThem) {
  Scene* scene = Start("scene", 0, 0, 1);
  EXPECT_TRUE(scene->SetOwnObject(0, new Sprite("own")));
  EXPECT_TRUE(scene->SetSharedObject(6, new Sprite("shared")));
  // Slot indices run 0 to 9; an index outside that range returns false and deletes the object at
  // once.
  EXPECT_FALSE(scene->SetSharedObject(10, new Sprite("eleventh")));
  EXPECT_FALSE(scene->SetOwnObject(-1, new Sprite("negative")));
  EXPECT_EQ(g_events, (std::vector<std::string>{"scene:Init", "scene:Enter", "eleventh:deleted",
                                                "negative:deleted"}));
  g_events.clear();
  StepSceneStack();
  // Own objects are stepped before shared ones, after the scene's own tick.
  EXPECT_EQ(g_events, (std::vector<std::string>{"own:Step", "shared:Step"}));
  g_events.clear();
  g_sceneStack.Clear();
  // Objects are deleted after their scene, own before shared.
  EXPECT_EQ(g_events, (std::vector<std::string>{"scene:deleted", "own:deleted", "shared:deleted"}));
}

}  // namespace
