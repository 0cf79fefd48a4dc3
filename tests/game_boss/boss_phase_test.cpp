// The boss's entry, its phases (ends by hit points and by time, TIME BONUS, the countdown), the
// tables it refuses, its death sequences and a fight against every boss table of the data set.
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "game/boss/boss.h"
#include "game/effects/effect_pool.h"
#include "game/enemy/enemy.h"
#include "game/world/spawn.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"
#include "shell/tables/resource_handles.h"
#include "tests/game_boss/boss_fixture.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

constexpr double kPi = std::numbers::pi;

// Action 7 has no pattern: the boss keeps still and fires nothing.
constexpr const char* kQuietHeader = "0,7,0,100";

// Runs pattern frames; before pattern frame `damageFrame` the boss's hit points are set to
// `hitPoints`. Returns the pattern frame on which phase 0 ended, or -1.
int PatternFrameOfPhaseEnd(BossTest& test, CL_BOSS& boss, int damageFrame, double hitPoints,
                           int limit, auto frame) {
  for (int k = 0; k < limit; ++k) {
    if (k == damageFrame) boss.hitPoints = hitPoints;
    frame();
    if (boss.phaseIndex != 0) return k;
  }
  (void)test;
  return -1;
}

class BossPhaseTest : public BossTest {};

TEST_F(BossPhaseTest, APhaseEndsBelowZeroHitPointsOrWhenItsTimeRunsOut) {
  struct Case {
    const char* name;
    int timeLimit;
    int damageFrame;  // -1: no damage
    double hitPoints;
    int endFrame;  // pattern frame on which the phase ends
    int timeBonus;
    bool wonByHitPoints;
  };
  const Case cases[] = {
      {"exactly 0 goes on", 100, 10, 0.0, 101, 0, false},
      {"below 0 ends at once", 100, 10, -0.001, 10, 45, true},
      {"time up on the (T+2)th frame", 100, -1, 0, 101, 0, false},
      {"both on one frame: hit points win", 100, 101, -1, 101, 0, true},
      {"odd time left halves down", 100, 11, -5, 11, 44, true},
      {"time limit 0", 0, -1, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Player().timeBonus = 7;
    ASSERT_TRUE(SpawnTable(kMidBoss, kQuietHeader,
                           "500," + std::to_string(c.timeLimit) + ",0,100\n900,300,40,80\n"));
    RunToPatternStart();
    bool bright = false;
    bool spark = false;
    const int end = PatternFrameOfPhaseEnd(*this, Boss(), c.damageFrame, c.hitPoints, 400, [&] {
      // The log keeps the last frame only: the phase's end, with the text it shows.
      kit::gfx::ClearDrawLog();
      kit::gfx::EnableDrawLog(true);
      FrameClearingSounds();
      kit::gfx::EnableDrawLog(false);
      bright = bright || SoundRequested(SE_BRIGHT);
      spark = spark || SoundRequested(SE_SPARK);
    });
    EXPECT_EQ(end, c.endFrame);
    EXPECT_EQ(Player().timeBonus, 7 + c.timeBonus);
    EXPECT_EQ(TextOnLine(3, 0),
              c.wonByHitPoints ? "TIME BONUS " + std::to_string(c.timeBonus) : "TIME UP")
        << "a won phase shows half the frames left, a lost one TIME UP";
    EXPECT_EQ(bright, c.wonByHitPoints);
    EXPECT_EQ(spark, c.wonByHitPoints);
    // The next phase takes its row and glides there for 120 frames.
    EXPECT_EQ(Boss().hitPoints, 900);
    EXPECT_EQ(Boss().timeLeft, 300);
    EXPECT_EQ(Boss().timeMax, 300);
    EXPECT_EQ(Boss().actionNumber, 8);
    EXPECT_EQ(Boss().moving, 1);
    int glide = 0;
    while (Boss().moving != 0 && glide < 500) {
      Frame();
      ++glide;
    }
    EXPECT_EQ(glide, 120);
    EXPECT_NEAR(Boss().baseX, 280, 1e-6);
    EXPECT_NEAR(Boss().baseY, 80, 1e-6);
    EXPECT_EQ(Boss().timeLeft, 300);  // not counted while moving
    TearDown();
  }
  SetUp();
}

TEST_F(BossPhaseTest, TimeBonusIsHalfTheFramesLeftWhenThePhaseIsWon) {
  struct Case {
    int killFrame;
    int bonus;
  };
  // Time limit 1800: pattern frame k sees 1800 - k frames left.
  for (const Case c : {Case{0, 900}, Case{1, 899}, Case{2, 899}, Case{1799, 0}, Case{1798, 1}}) {
    SetUp();
    ASSERT_TRUE(SpawnTable(kMidBoss, kQuietHeader, "500,1800,0,100\n900,300,0,100\n"));
    RunToPatternStart();
    EXPECT_EQ(PatternFrameOfPhaseEnd(*this, Boss(), c.killFrame, -1, 2000, [&] { Frame(); }),
              c.killFrame);
    EXPECT_EQ(Player().timeBonus, c.bonus) << c.killFrame;
    TearDown();
  }
  SetUp();
}

TEST_F(BossPhaseTest, EveryNewPhaseMakesTheBossHittableAgain) {
  // Actions that leave the boss unhittable while they run.
  for (const int action : {52, 54, 55, 61, 65, 1008}) {
    SCOPED_TRACE(action);
    SetUp();
    ASSERT_TRUE(SpawnTable(kMidBoss, "0," + std::to_string(action) + ",0,100",
                           "50000,3000,0,100\n900,300,40,80\n"));
    RunToPatternStart();
    for (int k = 0; k < 400 && Boss().noCollision == 0; ++k) Frame();
    ASSERT_EQ(Boss().noCollision, 1) << "action " << action << " makes the boss unhittable";
    Boss().timeLeft = -1;  // the phase ends on the next frame
    Frame();
    ASSERT_EQ(Boss().phaseIndex, 1);
    EXPECT_EQ(Boss().noCollision, 0)
        << "the phase after action " << action << " starts with the boss hittable again";
    TearDown();
  }
  SetUp();
}

TEST_F(BossPhaseTest, TheCountdownSoundsEverySixtyFramesBelowSixHundredAlsoWhileGliding) {
  ASSERT_TRUE(SpawnTable(kMidBoss, kQuietHeader, "500,600,0,100\n900,120,0,100\n"));
  std::vector<int> ticks;  // time left at each request
  bool endFrameTick = false;
  for (int i = 0; i < 700 && Boss().phaseIndex == 0; ++i) {
    const int left = Boss().timeLeft;
    FrameClearingSounds();
    if (Boss().phaseIndex != 0) {
      endFrameTick = SoundRequested(SE_TIME);  // already on phase 1's time
    } else if (SoundRequested(SE_TIME)) {
      ticks.push_back(left);
    }
  }
  const std::vector<int> expected = {540, 480, 420, 360, 300, 240, 180, 120, 60};
  EXPECT_EQ(ticks, expected);
  // Phase 1 has 120 frames: the frame that starts its glide and every frame of the glide
  // request the sound.
  EXPECT_TRUE(endFrameTick);
  int glideTicks = 0;
  int glideFrames = 0;
  while (Boss().moving != 0 && glideFrames < 200) {
    FrameClearingSounds();
    glideTicks += SoundRequested(SE_TIME) ? 1 : 0;
    ++glideFrames;
  }
  EXPECT_EQ(glideFrames, 120);
  EXPECT_EQ(glideTicks, glideFrames);
}

TEST_F(BossPhaseTest, AMainBossEntersFromItsTableAndFightsAfter240Frames) {
  World().stageTimer = 500;
  ASSERT_TRUE(SpawnTable(kMainBoss, "1,7,-40,-80", "500,1000,20,110\n600,1000,0,100\n"));
  CL_BOSS& boss = Boss();
  EXPECT_EQ(boss.active, 1);
  EXPECT_EQ(boss.kind, kMainBoss);
  EXPECT_EQ(World().stageTimer, 501);
  EXPECT_EQ(boss.anim.setIndex, 3);
  EXPECT_EQ(boss.hitRadius, g_loadBoss.Row(1)->hitRadius);
  EXPECT_EQ(boss.swayFlag, 1);
  EXPECT_EQ(boss.bossType, 1);
  EXPECT_EQ(boss.phaseCount, 2);
  EXPECT_EQ(boss.phaseIndex, 0);
  EXPECT_EQ(boss.actionNumber, 7);
  EXPECT_EQ(boss.hitPoints, 500);
  EXPECT_EQ(boss.hitPointsMax, 500);
  EXPECT_EQ(boss.timeLeft, 1000);
  EXPECT_EQ(boss.x, 200);
  EXPECT_EQ(boss.y, -80);
  EXPECT_TRUE(SoundRequested(SE_BOSSENTRY));
  ASSERT_EQ(host_.overlays.size(), 1u);
  const SCENE_OVERLAY& flash = host_.overlays[0];
  EXPECT_EQ(flash.x1, 480);
  EXPECT_EQ(flash.y1, 480);
  EXPECT_EQ(flash.fadeInEnd, 25);
  EXPECT_EQ(flash.holdEnd, 25);
  EXPECT_EQ(flash.fadeOutEnd, 65);
  EXPECT_EQ(flash.maxOpacity, 140);
  EXPECT_EQ(flash.counter, 0) << "the flash starts at its first frame";
  EXPECT_EQ(flash.colour, kit::gfx::PackColour(185, 0, 0));

  int frames = 0;
  while (boss.moving != 0 && frames < 400) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 241);
  EXPECT_NEAR(boss.baseX, 260, 1e-6);  // the glide ends on row 0 after 210 frames
  EXPECT_NEAR(boss.baseY, 110, 1e-6);
  Frame();  // the first pattern frame
  EXPECT_EQ(boss.frameCounter, 1);
  EXPECT_EQ(boss.actionFrame, 1);
  EXPECT_EQ(boss.timeLeft, 999);
}

TEST_F(BossPhaseTest, EveryEntryShowsTheFourWarningSigns) {
  struct Case {
    const char* name;
    bool fromEnemy;
  };
  for (const Case c : {Case{"boss table", false}, Case{"enemy", true}}) {
    SetUp();
    Frame();  // the effect pool's free list is rebuilt by a frame
    ClearAllEffects(World().effects);
    if (c.fromEnemy) {
      CL_ENEMY enemy;
      enemy.active = 1;
      enemy.type = 5;
      enemy.baseX = 240;
      enemy.baseY = 100;
      CL_BOSS::SpawnFromEnemy(enemy, Boss());
    } else {
      ASSERT_TRUE(SpawnTable(kMidBoss, kQuietHeader, "500,300,0,100\n"));
    }
    int signs = 0;
    for (const auto& e : World().effects.effects) {
      signs += e.active != 0 && e.graph == g_warningImage && e.lifetime == 60;
    }
    EXPECT_EQ(signs, 4) << c.name << ": the entry is effect 6, the warning sign";
    TearDown();
  }
  SetUp();
}

TEST_F(BossPhaseTest, ABossMadeFromAnEnemyFightsOnePhaseOf2400Frames) {
  ASSERT_NO_FATAL_FAILURE(LoadStageTable("10,40,200,5,777,3,1,0,1,0,0,0\n"));
  World().stageTimer = 9;
  Frames(2);  // the first frame rebuilds the pools' free lists
  CL_BOSS& boss = Boss();
  ASSERT_EQ(boss.active, 1);
  EXPECT_EQ(boss.kind, kMidBoss);
  EXPECT_EQ(boss.bossType, 0);
  EXPECT_EQ(boss.phaseCount, 1);
  EXPECT_EQ(boss.actionNumber, 3);
  EXPECT_EQ(boss.hitPoints, 777);
  EXPECT_EQ(boss.hitPointsMax, 777);
  EXPECT_EQ(boss.timeLeft, 2400);
  EXPECT_EQ(boss.timeMax, 2400);
  EXPECT_EQ(boss.layer, 0);
  EXPECT_EQ(World().stageTimer, 11);
  EXPECT_EQ(ActiveCount(World().enemies), 0);
  RunToPatternStart();
  // The decelerating glide from (240, -500) covers 89/90 of the way in its 90 frames.
  EXPECT_NEAR(boss.baseX, 240 + 40.0 * 89 / 90, 1e-6);
  EXPECT_NEAR(boss.baseY, -500 + 700.0 * 89 / 90, 1e-6);
}

TEST_F(BossPhaseTest, AOneRowTableFightsItsRowsHitPointsAndTime) {
  ASSERT_TRUE(SpawnTable(kMidBoss, kQuietHeader, "500,300,0,120\n"));
  EXPECT_EQ(Boss().swayFlag, 0);  // boss.csv row 0 does not sway
  EXPECT_EQ(Boss().phaseCount, 1);
  EXPECT_EQ(Boss().hitPoints, 500);
  EXPECT_EQ(Boss().hitPointsMax, 500);
  EXPECT_EQ(Boss().timeLeft, 300);
  EXPECT_EQ(Boss().timeMax, 300);
  RunToPatternStart();
  Frames(100);
  EXPECT_EQ(Boss().dying, 0);
  EXPECT_EQ(Boss().timeLeft, 200);
}

TEST_F(BossPhaseTest, ActionNumbersAndTheBonusStayInTheIntRange) {
  Player().timeBonus = INT_MAX - 10;
  ASSERT_TRUE(SpawnTable(kMidBoss, "0,2147483647,0,100", "500,300,0,100\n500,300,0,100\n"));
  EXPECT_EQ(Boss().actionNumber, INT_MAX);
  RunToPatternStart();
  Boss().hitPoints = -1;
  Frame();
  EXPECT_EQ(Boss().actionNumber, INT_MAX);
  EXPECT_EQ(Player().timeBonus, INT_MAX);
  SetUp();
  ASSERT_TRUE(SpawnTable(kMidBoss, "0,-2147483648,0,100", "500,300,0,100\n"));
  // One past the lowest: a number without a pattern, as the lowest would be.
  EXPECT_EQ(Boss().actionNumber, INT_MIN + 1);
}

TEST_F(BossPhaseTest, TablesThatCannotMakeABossAreRefused) {
  struct Case {
    const char* name;
    const char* header;
    const char* rows;
  };
  for (const Case& c : {Case{"no phase rows", "0,7,0,100", ""},
                        Case{"type past boss.csv", "5,7,0,100", "500,300,0,100\n"},
                        Case{"negative type", "-1,7,0,100", "500,300,0,100\n"}}) {
    SetUp();
    World().stageTimer = 50;
    EXPECT_FALSE(SpawnTable(kMainBoss, c.header, c.rows)) << c.name;
    EXPECT_EQ(Boss().active, 0) << c.name;
    EXPECT_EQ(World().stageTimer, 50) << c.name;
    EXPECT_TRUE(host_.overlays.empty()) << c.name;
    Frame();  // the timeline runs on
    EXPECT_EQ(World().stageTimer, 51) << c.name;
    TearDown();
  }
  SetUp();
}

TEST_F(BossPhaseTest, ATypeWithARowButNoAnimationSetIsRefused) {
  // A boss.csv of 39 rows: type 37 draws from set 39, the last; type 38 would need set 40.
  {
    vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
    std::ofstream out("boss.csv");
    for (int i = 0; i < 39; ++i) out << "96,96,6,4,0,36\n";
    out.close();
    ASSERT_TRUE(g_loadBoss.Read("boss.csv", 0, 6));
    g_loadBoss.Load();
  }
  const bool last = SpawnTable(kMidBoss, "37,7,0,100", "500,300,0,100\n");
  const bool past = SpawnTable(kMidBoss, "38,7,0,100", "500,300,0,100\n");
  ASSERT_TRUE(g_loadBoss.Read("data/csv/boss.csv", 0, 6));
  g_loadBoss.Load();
  EXPECT_TRUE(last);
  EXPECT_FALSE(past);
  EXPECT_EQ(g_firstEnemySet, 7);
}

TEST_F(BossPhaseTest, DeathSequencesByTypeEndInTheVanish) {
  struct Case {
    int type;
    int vanishFrame;  // t of the vanish
    int whiteFlashFrame;
    double speed;  // set at t = 0
    double scaleSpeed;
  };
  for (const Case& c : {Case{0, 90, 70, 0.25, 0}, Case{3, 170, 150, 0, -0.00625},
                        Case{1, 90, 70, 0.2, -0.001}, Case{2, 90, 70, 0.2, -0.001}}) {
    SCOPED_TRACE(c.type);
    SetUp();
    ASSERT_TRUE(SpawnTable(kMainBoss, std::to_string(c.type) + ",7,0,100", "500,300,0,100\n"));
    RunToPatternStart();
    Boss().hitPoints = -1;
    Frame();  // the last phase ends: TIME BONUS, then dying
    EXPECT_EQ(Boss().dying, 1);
    EXPECT_EQ(Boss().noCollision, 1);
    EXPECT_EQ(Player().timeBonus, 150);
    g_screenShake.framesLeft = 0;
    const std::size_t overlaysBefore = host_.overlays.size();
    int t = 0;
    Boss().scaleSpeed = 0;
    for (; Boss().active != 0 && t < 400; ++t) {
      host_.frame = t;
      FrameClearingSounds();
      if (t == 0) {
        EXPECT_EQ(Boss().speed, c.speed);
        EXPECT_EQ(Boss().scaleSpeed, c.scaleSpeed);
      }
    }
    EXPECT_EQ(t - 1, c.vanishFrame);
    EXPECT_TRUE(SoundRequested(SE_BOSSKILL));
    ASSERT_EQ(host_.overlays.size(), overlaysBefore + 1);
    EXPECT_EQ(host_.overlayFrames.back(), c.whiteFlashFrame);
    EXPECT_EQ(host_.overlays.back().colour, kit::gfx::PackColour(255, 255, 255));
    EXPECT_EQ(host_.overlays.back().fadeOutEnd, 25);
    EXPECT_EQ(g_screenShake.magnitude, 10);
    EXPECT_EQ(g_screenShake.decay, 0.16666666666666666);
    EXPECT_EQ(g_screenShake.framesLeft, 60);
    EXPECT_EQ(g_finalFade.holdFrames, 50);
    EXPECT_EQ(g_finalFade.returnFrames, 20);
    EXPECT_EQ(g_finalFade.minOpacity, 25);
    g_screenShake.framesLeft = 0;
    g_screenShake.magnitude = 0;
    g_finalFade = FINAL_FADE{};
    TearDown();
  }
  SetUp();
}

TEST_F(BossPhaseTest, OnlyTypeThreeKeepsTurningThroughAPhaseGlide) {
  for (const int type : {3, 0}) {
    SetUp();
    ASSERT_TRUE(
        SpawnTable(kMidBoss, std::to_string(type) + ",7,0,100", "500,300,0,100\n500,300,0,100\n"));
    RunToPatternStart();
    Boss().angle = 1.0;
    Boss().hitPoints = -1;
    Frame();
    RunToPatternStart();
    if (type == 3) {
      EXPECT_GT(Boss().angle, 1.5);
    } else {
      EXPECT_NEAR(Boss().angle, 0, 1e-9);
    }
    EXPECT_NEAR(Boss().alpha, 255, 1e-9);
    TearDown();
  }
  SetUp();
}

TEST_F(BossPhaseTest, AMidBossInTheOtherLayerShowsOnlyAsAfterimagesWhileItMoves) {
  struct Case {
    std::uint8_t kind;
    int animation;
    bool afterimage;
  };
  for (const Case c : {Case{kMidBoss, 0, true}, Case{kMidBoss, 2, true}, Case{kMidBoss, 3, false},
                       Case{kMainBoss, 0, false}}) {
    SetUp();
    ASSERT_TRUE(SpawnTable(c.kind, kQuietHeader, "500,300,0,100\n"));
    Frame();  // the effect pool's free list is rebuilt by a frame
    int before = 0;
    for (const auto& e : World().effects.effects) before += e.active;
    Boss().layer = 1;
    Boss().anim.current = c.animation;
    kit::gfx::ClearDrawLog();
    kit::gfx::EnableDrawLog(true);
    Boss().Draw();
    kit::gfx::EnableDrawLog(false);
    int rotated = 0;
    for (const auto& r : kit::gfx::DrawLog()) rotated += r.op == kit::gfx::DrawOp::Rotated;
    int afterimages = -before;
    for (const auto& e : World().effects.effects) afterimages += e.active;
    EXPECT_EQ(rotated, c.afterimage ? 0 : 1) << c.animation;
    EXPECT_EQ(afterimages > 0, c.afterimage) << c.animation;
    if (c.afterimage) {
      // The afterimage lives 3 frames; no other effect a boss shows is that short.
      int shortLived = 0;
      for (const auto& e : World().effects.effects) shortLived += e.active != 0 && e.lifetime == 3;
      EXPECT_EQ(shortLived, afterimages) << "the afterimage is effect 0";
    }
    TearDown();
  }
  SetUp();
}

TEST_F(BossPhaseTest, TheBobFollowsTheTypeAndTheSwayTheHorizontalMotion) {
  struct Case {
    int type;
    double angle;
    int life;
    double dx, dy;
  };
  // L = 20 is an eighth of the bob's period: the cosine is far from 0 (at L = 40 it is 0).
  const double c80 = std::cos(20 * 0.039269908169872414);
  for (const Case c :
       {Case{1, 0, 20, 0, 8 * c80}, Case{1, kPi / 2, 20, 8 * c80, 8 * std::cos(kPi / 2) * c80},
        Case{2, 1.0, 20, 0, 8 * c80}, Case{0, 0, 20, 0, 0}, Case{3, 0, 20, 0, 0}}) {
    CL_BOSS& boss = Boss();
    boss.bossType = c.type;
    boss.angle = c.angle;
    boss.lifeCounter = c.life;
    boss.swayFlag = 0;
    boss.x = boss.prevX = 100;
    boss.y = 50;
    boss.PostUpdate();
    EXPECT_NEAR(boss.x - 100, c.dx, 1e-12) << c.type;
    EXPECT_NEAR(boss.y - 50, c.dy, 1e-12) << c.type;
  }
  struct Sway {
    int current;
    double dx;
    int expected;
  };
  ASSERT_TRUE(SpawnTable(kMidBoss, kQuietHeader, "500,300,0,100\n"));
  CL_BOSS& boss = Boss();
  for (const Sway w : {Sway{0, -1, 1}, Sway{0, 1, 2}, Sway{1, 0.05, 0}, Sway{2, -0.5, 1},
                       Sway{2, 0.09, 0}, Sway{3, 1, 3}}) {
    boss.bossType = 0;
    boss.swayFlag = 1;
    boss.anim.current = w.current;
    boss.anim.runningBack = 0;
    boss.anim.setIndex = 2;  // a sheet set: every change is at once
    boss.prevX = 100;
    boss.x = 100 + w.dx;
    boss.PostUpdate();
    EXPECT_EQ(boss.anim.current, w.expected) << w.current << " " << w.dx;
  }
  boss.swayFlag = 0;
  boss.anim.current = 0;
  boss.x = 90;
  boss.PostUpdate();
  EXPECT_EQ(boss.anim.current, 0);
}

TEST_F(BossPhaseTest, ATypeThreeBossFadesAndGrowsInAndAPhaseChangeStopsTheAttackAnimation) {
  ASSERT_TRUE(SpawnTable(kMainBoss, "3,7,0,100", "500,300,0,100\n500,300,0,100\n"));
  EXPECT_EQ(Boss().alpha, 0);
  EXPECT_EQ(Boss().scale, 0.5);
  EXPECT_EQ(Boss().alphaSpeed, 1.2142857142857142);
  EXPECT_EQ(Boss().scaleSpeed, 0.004761904761904762);
  EXPECT_EQ(Boss().angleSpeed, 0.007853981633974483);
  Frames(230);
  EXPECT_NEAR(Boss().alpha, 255, 1e-9);
  EXPECT_NEAR(Boss().scale, 1.5, 1e-9);
  EXPECT_EQ(Boss().angleSpeed, 0.007853981633974483);
  RunToPatternStart();
  // The phase ends while the attack animation (3) shows: back to animation 0.
  RequestAnimation(Boss().anim, 3);
  ASSERT_EQ(Boss().anim.current, 3);
  Boss().hitPoints = -1;
  Frame();
  EXPECT_EQ(Boss().anim.current == 0 || Boss().anim.pending == 0, true);
  EXPECT_EQ(Boss().anim.current == 3, Boss().anim.runningBack == 1);
}

TEST_F(BossPhaseTest, APhaseChangeSendsOnlyAnAnimationAboveTwoBackToZero) {
  struct Case {
    int current;
    int after;
  };
  // 0-2 are the sway animations and stay; the attack animations above them end with the phase.
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{5, 0}}) {
    SetUp();
    ASSERT_TRUE(SpawnTable(kMidBoss, kQuietHeader, "500,300,0,100\n500,300,0,100\n"));
    RunToPatternStart();
    ANIM_PLAYER& anim = Boss().anim;
    anim.setIndex = 2;  // a sheet set: every change is at once
    anim.current = anim.pending = c.current;
    anim.runningBack = 0;
    CL_BOSS::NextPhase(Boss());
    ASSERT_EQ(Boss().phaseIndex, 1);
    EXPECT_EQ(anim.current, c.after)
        << "a phase change sends animation " << c.current
        << (c.after == 0 && c.current != 0 ? " back to 0" : " nowhere");
    TearDown();
  }
  SetUp();
}

TEST_F(BossPhaseTest, ThePhaseGlideStartsWhereTheBossIsSeenInItsOrbit) {
  ASSERT_TRUE(SpawnTable(kMidBoss, kQuietHeader, "500,300,0,100\n500,300,40,80\n"));
  RunToPatternStart();
  CL_BOSS& boss = Boss();
  boss.baseX = 200;
  boss.baseY = 150;
  boss.offsetX = 7;
  boss.offsetY = -3;
  boss.orbitRadius = 20;
  boss.orbitAngle = 2.5;  // cos < 0 < sin, and |cos| != |sin|
  const double seenX = 200 + 7 + 20 * std::cos(2.5);
  const double seenY = 150 - 3 + 20 * std::sin(2.5);
  CL_BOSS::NextPhase(boss);
  ASSERT_EQ(boss.phaseIndex, 1);
  EXPECT_NEAR(boss.baseX, seenX, 1e-9) << "offset and orbit fold into the base";
  EXPECT_NEAR(boss.baseY, seenY, 1e-9) << "offset and orbit fold into the base";
  EXPECT_NEAR(boss.x, seenX, 1e-9) << "the boss is shown at its new base";
  EXPECT_NEAR(boss.y, seenY, 1e-9) << "the boss is shown at its new base";
  EXPECT_EQ(boss.offsetX, 0);
  EXPECT_EQ(boss.offsetY, 0);
  EXPECT_EQ(boss.orbitRadius, 0);
  // The glide then runs from there to the phase's row.
  RunToPatternStart();
  EXPECT_NEAR(boss.baseX, 280, 1e-6);
  EXPECT_NEAR(boss.baseY, 80, 1e-6);
}

// Every boss table of the data set loads and fights: each phase runs its pattern for a while and
// is then won, until the boss vanishes.
TEST_F(BossPhaseTest, EveryBossTableOfTheDataSetFightsToItsEnd) {
  for (int number = 0; number < 8; ++number) {
    SCOPED_TRACE(number);
    SetUp();
    ASSERT_TRUE(CL_BOSS::Spawn(number % 2 == 0 ? kMidBoss : kMainBoss, Boss(), number));
    const int phases = Boss().phaseCount;
    Player().hitPoints = 1000;
    EXPECT_GE(phases, 1);
    int won = 0;
    for (int frame = 0; frame < 20000 && Boss().active != 0; ++frame) {
      if (Boss().dying == 0 && Boss().moving == 0 && Boss().actionFrame == 120) {
        Boss().hitPoints = -1;
        ++won;
      }
      Frame();
    }
    EXPECT_EQ(Boss().active, 0);
    EXPECT_EQ(won, phases);
    TearDown();
  }
  SetUp();
}

}  // namespace
}  // namespace game_test
