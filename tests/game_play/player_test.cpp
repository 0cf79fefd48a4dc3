// The player: volleys, shots, layer switching and its refusals, being hit and flying back in.
#include <cmath>
#include <numbers>

#include "game/world/spawn.h"
#include "shell/loop/input.h"
#include "tests/game_play/play_fixture.h"

namespace game_test {
namespace {

using PlayerTest = PlayTest;

TEST_F(PlayerTest, HeldShotFiresAVolleyOnTheSecondFrameAndEveryThirdAfter) {
  Frame();
  std::vector<int> shots;
  for (int i = 0; i < 8; ++i) {
    FrameWith({VB_SHOT});
    shots.push_back(ActiveCount(World().shots));
  }
  EXPECT_EQ(shots, (std::vector<int>{0, 8, 8, 8, 16, 16, 16, 24}));
}

TEST_F(PlayerTest, AOneFrameTapFiresOneVolleyOnItsReleaseFrameAndAutoshotNeedsNoButton) {
  Frame();
  for (int i = 0; i < 3; ++i) FrameWith({});
  EXPECT_EQ(ActiveCount(World().shots), 0) << "no button, no autoshot: no volley";
  const int volleysBefore = g_volleyCount;
  FrameWith({VB_SHOT});  // pressed: the shot counter is 1
  EXPECT_EQ(ActiveCount(World().shots), 0) << "the press frame fires nothing";
  FrameWith({});  // the release frame still counts as shooting: the counter reaches 2
  EXPECT_EQ(ActiveCount(World().shots), 8) << "a tap fires one volley on its release frame";
  FrameWith({});
  EXPECT_EQ(Player().shotCounter, -1) << "the frame after the release lets the shots go";
  for (int i = 0; i < 6; ++i) FrameWith({});
  EXPECT_EQ(g_volleyCount - volleysBefore, 1) << "a tap fires exactly one volley";
  FrameWith({VB_AUTOSHOT});
  FrameWith({});
  EXPECT_EQ(Player().autoshot, 1);
  EXPECT_EQ(g_volleyCount - volleysBefore, 2) << "autoshot fires without the button";
}

TEST_F(PlayerTest, AStraightShotFollowsTheShipAndFliesUpAtFourteen) {
  Frame();
  FrameWith({VB_SHOT});
  FrameWith({VB_SHOT});  // the volley: side shots take 199-196, straight ones 195-192
  const CL_SHOT& straight = World().shots[195];
  ASSERT_EQ(straight.active, 1);
  EXPECT_EQ(straight.baseX, -30);
  FrameWith({VB_SHOT, VB_LEFT});
  FrameWith({VB_SHOT, VB_LEFT});
  // Two steps: the base rose by 28 and the shot kept to the ship, which moved left by 5 a frame.
  EXPECT_DOUBLE_EQ(straight.y, Player().y - 10 - 28);
  EXPECT_DOUBLE_EQ(straight.x, Player().prevX - 30);
  EXPECT_DOUBLE_EQ(straight.damage, 0.95 - 2 * 14 * 0.0006249999999999999);
}

TEST_F(PlayerTest, TheSlowVolleysOuterShotsVanishOnTheirTwelfthStep) {
  Frame();
  FrameWith({VB_SLOW, VB_SHOT});
  FrameWith({VB_SLOW, VB_SHOT});  // slow volley: i = 0 takes 199, i = 7 takes 192
  ASSERT_EQ(Player().slow, 1);
  CL_SHOT& outer = World().shots[199];
  CL_SHOT& inner = World().shots[198];
  // Four coincident pairs: i = 0 and i = 1 start at the same place.
  EXPECT_EQ(outer.baseX, inner.baseX);
  for (int step = 1; step <= 11; ++step) FrameWith({VB_SLOW});
  EXPECT_EQ(outer.active, 1);
  FrameWith({VB_SLOW});
  EXPECT_EQ(outer.active, 0);
  EXPECT_EQ(World().shots[192].active, 0);
  EXPECT_EQ(inner.active, 1);
  // After their eight-frame turn the shots fly straight up at 14.
  EXPECT_DOUBLE_EQ(inner.speed, 14);
  EXPECT_DOUBLE_EQ(inner.direction, 3 * std::numbers::pi / 2);
}

TEST_F(PlayerTest, AShotHitsAnEnemyOnlyFromItsFirstSteppedFrame) {
  Frame();
  CL_ENEMY* enemy = World().enemies.Take();
  enemy->active = 1;
  enemy->hitPoints = 5;
  enemy->hitRadius = 30;
  enemy->frameCounter = 10;
  enemy->x = enemy->baseX = Player().x;
  enemy->y = enemy->baseY = Player().y - 40;
  FrameWith({VB_SHOT});
  FrameWith({VB_SHOT});  // volley fired: its shots are at frame 0 at the collision test
  EXPECT_DOUBLE_EQ(enemy->hitPoints, 5);
  enemy->frameCounter = 10;
  enemy->x = enemy->baseX = Player().x;
  enemy->y = enemy->baseY = Player().y - 40;
  FrameWith({});  // shots stepped once: the four shots inside the enemy's circle hit
  EXPECT_LT(enemy->hitPoints, 5);
  int sparks = 0;
  for (const CL_SHOT& shot : World().shots.objects) sparks += shot.hitFlag;
  EXPECT_GT(sparks, 0);
  EXPECT_NEAR(5 - enemy->hitPoints, sparks * (0.95 - 14 * 0.0006249999999999999), 1e-9);
}

// Places a bullet of the given layer on the ship (frame counter above 0, colliding).
CL_BULLET& BulletOnShip(OBJECT_WORLD& world, int layer) {
  CL_BULLET& bullet = world.bullets[0];
  bullet.CL_SEQUENCE_OBJECT::Clear();
  bullet.active = 1;
  bullet.hitRadius = 4;
  bullet.baseX = bullet.x = world.player.x;
  bullet.baseY = bullet.y = world.player.y;
  bullet.frameCounter = 5;
  bullet.graceFrames = 100000;
  bullet.layer = static_cast<std::uint8_t>(layer);
  return bullet;
}

struct SwitchCase {
  const char* name;
  int setup;  // 0 none, 1 switched 10 frames before, 2 main boss, 3 mid-boss, 4 bullet there
  int expectedLayer;
};

class LayerSwitchTest : public PlayTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(LayerSwitchTest, LoginSwitchesUnlessRefused) {
  const SwitchCase& c = GetParam();
  Frames(2);
  int layerBefore = 0;
  if (c.setup == 1) {
    FrameWith({VB_LOGIN});
    ASSERT_EQ(Player().layer, 1);
    layerBefore = 1;
    for (int i = 0; i < 10; ++i) FrameWith({});
  } else if (c.setup == 2 || c.setup == 3) {
    World().boss.active = 1;
    World().boss.kind = c.setup == 2 ? kMainBoss : kMidBoss;
    World().boss.x = -500;
  } else if (c.setup == 4) {
    BulletOnShip(World(), 1);
  }
  FrameWith({VB_LOGIN});
  EXPECT_EQ(Player().layer, c.expectedLayer);
  EXPECT_EQ(Player().layer != layerBefore, Player().switchPossible == 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerSwitchTest,
                         ::testing::Values(SwitchCase{"Free", 0, 1},
                                           SwitchCase{"WithinCooldown", 1, 1},
                                           SwitchCase{"MainBoss", 2, 0},
                                           SwitchCase{"MidBossAllows", 3, 1},
                                           SwitchCase{"HitAtOnceThere", 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, TheSwitchCooldownEndsAfterTwentyFiveFrames) {
  Frames(2);
  FrameWith({VB_LOGIN});
  for (int i = 0; i < 23; ++i) FrameWith({});
  FrameWith({VB_LOGIN});
  EXPECT_EQ(Player().layer, 1);  // refused on the 24th frame after the switch
  Hold(VB_LOGIN, 0);
  FrameWith({VB_LOGIN});
  EXPECT_EQ(Player().layer, 0);  // taken on the 25th
}

TEST_F(PlayerTest, TheMainBossPutsTheShipBackIntoReal) {
  Frames(2);
  FrameWith({VB_LOGIN});
  ASSERT_EQ(Player().layer, 1);
  World().boss.active = 1;
  World().boss.kind = kMainBoss;
  World().boss.x = -500;
  FrameWith({});
  EXPECT_EQ(Player().layer, 0);
}

TEST_F(PlayerTest, AHitCostsALifeAndLeavesTheShipInvulnerableUntilItStopsBlinking) {
  Frames(2);
  const int score = Player().score = 1234;
  BulletOnShip(World(), 0);
  Frame();
  EXPECT_DOUBLE_EQ(Player().hitPoints, kPlayerStartLives - 1);
  EXPECT_EQ(Player().state, kPlayerHit);
  EXPECT_EQ(Player().noCollision, 1);
  World().bullets[0].active = 0;
  int frames = 0;
  std::vector<int> states;
  while (Player().noCollision == 1 && frames < 1000) {
    Frame();
    ++frames;
    if (states.empty() || states.back() != Player().state) states.push_back(Player().state);
  }
  // Hit from frame 0 to 60; the flight and the blinking start their counts in the step that
  // enters them, so they see frames 1-15 and 1-150.
  EXPECT_EQ(frames, 61 + 15 + 150);
  EXPECT_EQ(states,
            (std::vector<int>{kPlayerHit, kPlayerFlyingIn, kPlayerBlinking, kPlayerPlaying}));
  EXPECT_EQ(Player().score, score);
  EXPECT_DOUBLE_EQ(Player().y, 510 - 6.3 * 15);
}

TEST_F(PlayerTest, TheShipStaysInsideTheField) {
  Frame();
  for (int i = 0; i < 120; ++i) FrameWith({VB_LEFT, VB_UP});
  EXPECT_DOUBLE_EQ(Player().x, 17);
  EXPECT_DOUBLE_EQ(Player().y, 32);
  for (int i = 0; i < 200; ++i) FrameWith({VB_RIGHT, VB_DOWN});
  EXPECT_DOUBLE_EQ(Player().x, 463);
  EXPECT_DOUBLE_EQ(Player().y, 448);
}

TEST_F(PlayerTest, ScoreIsClampedToTheIntRange) {
  Player().score = INT_MAX - 5;
  Player().AddScore(100);
  EXPECT_EQ(Player().score, INT_MAX);
}

}  // namespace
}  // namespace game_test
