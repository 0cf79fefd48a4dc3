// How a game goes on or ends: the last life (continue menu, game over, or back to the title), the
// end of a stage in each kind of game, and the boss between phases in the collisions.
#include <memory>
#include <vector>

#include "game/screen/game.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"
#include "shell/scenes/scene.h"
#include "shell/scenes/scene_opening.h"
#include "shell/sound/sound.h"
#include "tests/game_play/play_fixture.h"

namespace game_test {
namespace {

// A scene that remembers which kind it stands in for.
class KindScene : public CL_SEQUENCE_DATA1 {
 public:
  // Opened() tells the registered menus apart by this kind, because every factory below builds the
  // same class.
  explicit KindScene(SceneKind kind) : kind(kind) {}
  SceneKind kind;
};

// A scene standing for the game alone on the scene stack, the scenes the game opens made as
// stand-ins, and the game-mode globals and the music state as a normal game leaves them.
class FlowTest : public PlayTest {
 protected:
  // Each SetUp empties the scene stack and the factory table, then registers Continue, GameOver
  // and GameClear to build KindScenes. A scene the game opens can then be recognised and inspected
  // without building the real menus.
  void SetUp() override {
    PlayTest::SetUp();
    g_sceneStack.Clear();
    ClearSceneFactories();
    for (SceneKind kind : {SceneKind::Continue, SceneKind::GameOver, SceneKind::GameClear}) {
      RegisterSceneFactory(kind, [kind] { return std::make_unique<KindScene>(kind); });
    }
    g_gameMode = kGameModeNormal;
    g_replaySlot = 0;
    g_screenFade = SCREEN_FADE{};
    g_snapshotRequest = 0;
    ResetBgmState();
    // Track 2 is set playing so that later checks can see the music stop on the way to the title,
    // or fade into track 0 at game over.
    g_bgmState.current = 2;
    g_bgmState.playing = true;
    // A scene standing for the game, so that there is a group to close and to open menus in.
    ChangeScene(std::make_unique<CL_SEQUENCE_DATA1>(), 0, 0, 1);
  }
  // Also resets g_startStage, which only the stage-end test sets, so no global value leaks into
  // the next test.
  void TearDown() override {
    g_sceneStack.Clear();
    ClearSceneFactories();
    g_gameMode = kGameModeNormal;
    g_replaySlot = 0;
    g_startStage = 0;
    ResetBgmState();
    PlayTest::TearDown();
  }
  // The scene opened over the game, or null.
  static const KindScene* Opened() {
    return dynamic_cast<const KindScene*>(g_sceneStack.CurrentScene());
  }
};

struct LastLifeCase {
  const char* what;
  std::uint16_t mode;
  int continuesUsed;
  // Written straight into the player's hitPoints: 0 means the hit took the last life.
  double livesLeft;
  enum Outcome { kNothing, kContinueMenu, kGameOver, kBackToTitle } outcome;
};

// The player is put in the hit state and updated twice. At frame counter 59 nothing may happen; at
// 60 the outcome is decided. Lives left means flying in again. With none left, a normal game
// offers the continue menu while fewer than two continues are used and goes to game over
// otherwise. Practice and playback go back to the title.
TEST_F(FlowTest, TheLastLifeOpensTheContinueMenuStartsGameOverOrReturnsToTheTitle) {
  const LastLifeCase cases[] = {
      {"a life left: the ship just flies in", kGameModeNormal, 0, 1, LastLifeCase::kNothing},
      {"no continue used: the continue menu", kGameModeNormal, 0, 0, LastLifeCase::kContinueMenu},
      {"one continue used: the continue menu", kGameModeNormal, 1, 0, LastLifeCase::kContinueMenu},
      {"two continues used: no third, game over", kGameModeNormal, 2, 0, LastLifeCase::kGameOver},
      {"more than two used: game over", kGameModeNormal, 3, 0, LastLifeCase::kGameOver},
      {"practice: back to the title", kGameModePractice, 0, 0, LastLifeCase::kBackToTitle},
      {"replay play: back to the title", kGameModePlayback, 0, 0, LastLifeCase::kBackToTitle},
  };
  for (const LastLifeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case calls SetUp and TearDown itself, so no scene, fade or music state carries over
    // from the previous case.
    SetUp();
    g_gameMode = c.mode;
    CL_PLAYER& player = Player();
    player.continuesUsed = c.continuesUsed;
    player.hitPoints = c.livesLeft;
    player.state = kPlayerHit;
    player.frameCounter = 59;
    player.Update();
    EXPECT_EQ(Opened(), nullptr) << "nothing before the hit's 60th frame";
    player.frameCounter = 60;
    player.Update();

    const KindScene* opened = Opened();
    switch (c.outcome) {
      // A ship with lives left and a game going back to the title both leave the player flying in
      // with no menu opened.
      case LastLifeCase::kNothing:
      case LastLifeCase::kBackToTitle:
        EXPECT_EQ(opened, nullptr) << "no menu";
        EXPECT_EQ(player.state, kPlayerFlyingIn);
        break;
      case LastLifeCase::kContinueMenu:
        ASSERT_NE(opened, nullptr) << "the continue menu opens";
        EXPECT_EQ(opened->kind, SceneKind::Continue);
        // The continue menu opens with no fades and asks for a snapshot of the current frame to
        // stand behind it.
        EXPECT_EQ(opened->fadeIn, 0);
        EXPECT_EQ(opened->fadeOut, 0);
        EXPECT_EQ(g_snapshotRequest, 1) << "the menu stands over the picture of this frame";
        break;
      case LastLifeCase::kGameOver:
        EXPECT_EQ(opened, nullptr) << "game over waits 120 frames before its screen";
        EXPECT_EQ(player.state, kPlayerGameOver);
        EXPECT_EQ(player.visible, 0);
        EXPECT_EQ(g_screenFade.fadeInEnd - g_screenFade.start, 120) << "the screen darkens";
        EXPECT_EQ(g_screenFade.blocking, 0) << "while the game goes on";
        EXPECT_EQ(g_bgmState.fadeLength, 120) << "the music fades out over 120 frames";
        EXPECT_EQ(g_bgmState.fadeCounter, 0);
        EXPECT_EQ(g_bgmState.next, 0) << "into track 0";
        // Game over waits 120 frames: 119 still opens nothing, and 120 opens the game-over screen
        // with 120-frame fades.
        player.frameCounter = 119;
        player.Update();
        EXPECT_EQ(Opened(), nullptr);
        player.frameCounter = 120;
        player.Update();
        ASSERT_NE(Opened(), nullptr) << "the game-over screen on the 120th frame";
        EXPECT_EQ(Opened()->kind, SceneKind::GameOver);
        EXPECT_EQ(Opened()->fadeIn, 120);
        EXPECT_EQ(Opened()->fadeOut, 120);
        break;
    }
    // Only the way back to the title closes the game's scene group and starts a blocking fade of
    // 30 in, 60 held and 60 out.
    const bool backToTitle = c.outcome == LastLifeCase::kBackToTitle;
    EXPECT_EQ(g_sceneStack.closeRequest, backToTitle ? 1 : 0) << "the game's group closes";
    EXPECT_EQ(g_screenFade.blocking, backToTitle ? 1 : 0);
    if (backToTitle) {
      EXPECT_EQ(g_screenFade.fadeInEnd - g_screenFade.start, 30);
      EXPECT_EQ(g_screenFade.holdEnd - g_screenFade.fadeInEnd, 60);
      EXPECT_EQ(g_screenFade.end - g_screenFade.holdEnd, 60);
    }
    EXPECT_EQ(g_bgmState.playing, !backToTitle) << "the music stops on the way to the title";
    TearDown();
  }
}

struct StageEndCase {
  const char* what;
  std::uint16_t mode;
  int replaySlot;
  // Counts from 0: the cases call index 0 stage 1, and index 3 is the last.
  int stageIndex;  // the stage that ended
  enum Outcome { kNextStage, kBackToTitle, kGameClear } outcome;
};

// Ends a stage in each kind of game. A normal game goes on until index 3 ends in game clear.
// Practice ends after any stage. The demo slot ends after its second stage, and other replay slots
// go on to the last.
TEST_F(FlowTest, AStageEndStartsTheNextStageOrEndsTheGame) {
  const StageEndCase cases[] = {
      {"normal game, stage 1", kGameModeNormal, 0, 0, StageEndCase::kNextStage},
      {"normal game, stage 3", kGameModeNormal, 0, 2, StageEndCase::kNextStage},
      {"normal game, the last stage: game clear", kGameModeNormal, 0, 3, StageEndCase::kGameClear},
      {"practice: every stage ends the game", kGameModePractice, 0, 1, StageEndCase::kBackToTitle},
      {"the demo goes on after its first stage", kGameModePlayback, kDemoReplaySlot, 0,
       StageEndCase::kNextStage},
      {"the demo ends after two stages", kGameModePlayback, kDemoReplaySlot, 1,
       StageEndCase::kBackToTitle},
      {"a replay goes on past stage 2", kGameModePlayback, 4, 1, StageEndCase::kNextStage},
      {"a replay goes on past stage 3", kGameModePlayback, 4, 2, StageEndCase::kNextStage},
      {"a replay ends after the last stage", kGameModePlayback, 4, 3, StageEndCase::kBackToTitle},
  };
  // What a playback's record holds for the start of every stage.
  constexpr int kRecordedLives = 7;
  constexpr int kRecordedScore = 424242;
  for (const StageEndCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    g_gameMode = c.mode;
    g_replaySlot = c.replaySlot;
    g_startStage = c.stageIndex;
    auto game = std::make_unique<CL_GAME>();
    CL_PLAYER& player = game->world.player;
    // The replay starts with the stage, recording or playing back, as StartGame starts it.
    g_replayPlayer = ReplayPlayer{&player.hitPoints, &player.score};
    BeginReplay(game->replay);
    // Every stage record holds 7 lives and score 424242. A restored value can then be told apart
    // from one EndStage worked out.
    for (REPLAY_STAGE& stage : game->replay.stages) {
      stage.lives = kRecordedLives;
      stage.score = kRecordedScore;
    }
    game->stageIndex = c.stageIndex;
    // 5000 is only a marker: it becomes -1 when the next stage is set to start, and stays 5000
    // otherwise.
    game->frameCounter = 5000;
    game->resultRunning = 1;
    game->missionComplete = 1;
    player.hitPoints = 3;
    player.score = 100;
    // With these values the expected stage bonus is 10 × 100 × 100 = 100000, so the score becomes
    // 100100, and 5 lives are added to reach 8.
    player.timeBonus = 10;
    player.item = 0;
    player.defenseReal = player.defenseVirtual = 100;
    game->EndStage();

    // The stage's bonus goes in before the replay moves on: a recording keeps the lives and score
    // with it for the next stage's start, and a playback then puts back what was recorded there.
    const bool practice = c.mode == kGameModePractice;
    // A next stage is recorded only when one exists and the game is not practice. Playback then
    // overwrites the bonus with the recorded 7 and 424242. For example, a replay ending index 3
    // has no next stage, so it keeps 100100 and 8.
    const bool nextStageRecorded = c.stageIndex + 1 < kStageCount && !practice;
    const bool restored = nextStageRecorded && c.mode == kGameModePlayback;
    EXPECT_EQ(game->stageIndex, practice ? c.stageIndex : c.stageIndex + 1);
    EXPECT_EQ(player.score, practice ? 100 : restored ? kRecordedScore : 100 + 10 * 100 * 100);
    EXPECT_EQ(player.hitPoints, practice ? 3 : restored ? kRecordedLives : 3 + 5);
    // When recording, the bonus-added 100100 and 8 must be stored as the next stage's starting
    // values.
    if (nextStageRecorded && !restored) {
      const REPLAY_STAGE& next = game->replay.stages[c.stageIndex + 1];
      EXPECT_EQ(next.score, 100 + 10 * 100 * 100);
      EXPECT_EQ(next.lives, 3 + 5);
    }
    EXPECT_EQ(game->frameCounter, c.outcome == StageEndCase::kNextStage ? -1 : 5000)
        << "the next stage starts with the next update";
    EXPECT_EQ(g_sceneStack.closeRequest, c.outcome == StageEndCase::kBackToTitle ? 1 : 0);
    EXPECT_EQ(g_screenFade.blocking, c.outcome == StageEndCase::kBackToTitle ? 1 : 0);
    const KindScene* opened = Opened();
    if (c.outcome == StageEndCase::kGameClear) {
      ASSERT_NE(opened, nullptr);
      EXPECT_EQ(opened->kind, SceneKind::GameClear);
      EXPECT_EQ(opened->fadeIn, 120);
      EXPECT_EQ(opened->fadeOut, 120);
    } else {
      EXPECT_EQ(opened, nullptr);
    }
    game.reset();
    TearDown();
  }
}

// The boss, the player and one shot on the same spot in the same layer, all ready to collide.
class BossContactTest : public PlayTest {
 protected:
  // The boss, the player and shot 0 sit at (240, 300) in the same layer. Their frame counters are
  // past 0, so no gate shuts the test unless the boss's moving flag does.
  void SetUp() override {
    PlayTest::SetUp();
    CL_PLAYER& player = Player();
    player.x = 240;
    player.y = 300;
    player.frameCounter = 5;
    player.noCollision = 0;
    CL_BOSS& boss = World().boss;
    boss.active = 1;
    boss.x = 240;
    boss.y = 300;
    boss.hitRadius = 30;
    boss.frameCounter = 5;
    boss.hitPoints = 100;
    CL_SHOT& shot = World().shots[0];
    shot.CL_SEQUENCE_OBJECT::Clear();
    shot.active = 1;
    shot.x = 240;
    shot.y = 300;
    shot.frameCounter = 1;
  }
};

TEST_F(BossContactTest, ABossMovingBetweenPhasesNeitherHitsTheShipNorIsHitByShots) {
  // Runs once with the boss in a phase and once moving between phases. SetUp is called again so
  // the second run does not start from the first run's damage or spent shot.
  for (const int moving : {0, 1}) {
    SCOPED_TRACE(moving == 1 ? "moving between phases" : "in a phase");
    SetUp();
    World().boss.moving = static_cast<std::uint8_t>(moving);
    EXPECT_EQ(World().IsPlayerHit(), moving == 0) << "the boss touches the ship";
    Player().x = -500;  // out of the way: only the shot and the boss meet
    World().CheckCollisions();
    EXPECT_EQ(World().boss.hitPoints < 100, moving == 0) << "the shot hurts the boss";
    EXPECT_EQ(World().shots[0].hitFlag, moving == 0 ? 1 : 0) << "the shot is spent on the boss";
    TearDown();
  }
}

// The boss's moving flag shuts only its own contacts. A bullet on the ship's spot must still be
// found by IsPlayerHit.
TEST_F(BossContactTest, WhileTheBossMovesABulletStillHitsTheShip) {
  World().boss.moving = 1;
  CL_BULLET& bullet = World().bullets[7];
  bullet.CL_SEQUENCE_OBJECT::Clear();
  bullet.active = 1;
  bullet.x = 240;
  bullet.y = 300;
  bullet.hitRadius = 4;
  bullet.frameCounter = 1;
  EXPECT_TRUE(World().IsPlayerHit());
}

using LaserDimTest = PlayTest;

// The laser's alpha is 240. With the dim option on and the laser in the other layer from the
// player, its glows are drawn at a third of that, 80. With the same layer or the option off, they
// stay at 240.
TEST_F(LaserDimTest, LasersOutsideThePlayersLayerAreDimmedToAThirdWhenTheOptionIsOn) {
  struct Case {
    int laserLayer, playerLayer, dim;
    int brightness;
  };
  const Case cases[] = {
      {1, 0, 1, 80}, {0, 1, 1, 80}, {1, 1, 1, 240}, {0, 0, 1, 240}, {1, 0, 0, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "laser in " << c.laserLayer << ", player in "
                                    << c.playerLayer << ", dim option " << c.dim);
    g_input.config.dimOtherLayer = static_cast<std::uint8_t>(c.dim);
    Player().layer = static_cast<std::uint8_t>(c.playerLayer);
    CL_LASER& laser = World().lasers[0];
    laser.CL_SEQUENCE_OBJECT::Clear();
    laser.active = 1;
    laser.visible = 1;
    laser.layer = static_cast<std::uint8_t>(c.laserLayer);
    laser.sectionCount = 2;  // a straight beam: its glows show the brightness as their blend
    laser.sections[0] = {230, 100, 250, 100};
    laser.sections[1] = {230, 400, 250, 400};
    laser.frameCounter = 30;
    laser.alpha = 240;
    laser.orbitRadius = 0;
    // The draw log is switched on and cleared first, so it holds only what DrawLasers draws. The
    // rotated draws among its records are the beam's two glows.
    kit::gfx::EnableDrawLog(true);
    kit::gfx::ClearDrawLog();
    World().DrawLasers();
    std::vector<int> glowBlends;
    for (const kit::gfx::DrawRecord& r : kit::gfx::DrawLog()) {
      if (r.op == kit::gfx::DrawOp::Rotated || r.op == kit::gfx::DrawOp::RotatedAbout) {
        glowBlends.push_back(r.blendParam);
      }
    }
    // Logging is switched off again so later cases and tests do not keep recording draws.
    kit::gfx::EnableDrawLog(false);
    EXPECT_EQ(glowBlends, std::vector<int>(2, c.brightness));
  }
}

}  // namespace
}  // namespace game_test
