// The bit rings (10, 1002), the flanking laser bits (11), the wing points (12) and the sweeping
// laser (13).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/boss/boss_wings_and_bits.h"
#include "kit/base/random.h"
#include "shell/sprites/anim.h"
#include "tests/game_boss_a/pattern_fixture.h"

namespace boss_pattern_test {
namespace {

constexpr double kPi = std::numbers::pi;

// Counts the recorded spawns whose action frame A equals a, by projecting each record onto
// Spawned::a; a frame with no spawns gives 0.
int ShotsOnA(const std::vector<Spawned>& spawned, int a) {
  return static_cast<int>(std::ranges::count(spawned, a, &Spawned::a));
}

// After the first frame the pattern has made eight bits: the first four records are the VIRTUAL
// ring (layer 1, indices 0-3) and the last four the REAL ring (layer 0, even indices). For
// example, i = 5 gives k = 1, so the bit is in layer 0 with index 2.
TEST_F(PatternTest, Act10BitsFormTwoRingsOfFourWithTheirOwnHitPointsAndTurns) {
  Start(10);
  Frame();
  ASSERT_EQ(bits_.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const CL_BIT& bit = World().bits[bits_[static_cast<std::size_t>(i)].index];
    const bool virtualRing = i < 4;
    const int k = i % 4;
    EXPECT_EQ(bit.layer, virtualRing ? 1 : 0);
    EXPECT_EQ(bit.index, virtualRing ? k : 2 * k);
    EXPECT_EQ(bit.hitPoints, 250);
    EXPECT_EQ(bit.noCollision, 0);
    EXPECT_EQ(bit.owner, &Boss());
    EXPECT_DOUBLE_EQ(bit.orbitRadius, 50);
    // One step of the orbit has run: angle k·π/2 plus the first speed step.
    const double speed = virtualRing ? 0.02617993877991494 : 0;
    // The REAL ring starts at rest and has its own acceleration, so after one step its speed
    // equals its acceleration alone.
    const double accel = virtualRing ? 0.0003141592653589793 : 0.00041887902047863906;
    EXPECT_DOUBLE_EQ(bit.orbitAngleAccel, accel);
    EXPECT_DOUBLE_EQ(bit.orbitAngleSpeed, speed + accel);
    // For example, i = 6 is a REAL bit with k = 2, so its angle is π plus the one acceleration
    // step.
    EXPECT_DOUBLE_EQ(bit.orbitAngle, k * kPi / 2 + speed + accel);
  }
}

TEST_F(PatternTest, Act10AndItsVariantFireAlongTheRadiusAtTheirRatesAndStopAtASilentBit) {
  struct Case {
    int action;
    double speedReal, speedVirtual;
    // Every listed frame must fire all eight bits, and every other frame from A 56 to 72 must fire
    // none.
    std::vector<int> firingFrames;  // of A 56-72: each fires all eight bits
  };
  // Action 10's bits shoot at 1.5 in both layers; 1002's at 2.5 and 4.
  const Case cases[] = {{10, 1.5, 1.5, {64, 72}}, {1002, 2.5, 4, {60, 64, 68, 72}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Restart gives each case a fresh world, so that bullets and bits from the previous action do
    // not count.
    Restart();
    Start(c.action);
    // A bit of another owner, first in pool order and never due: the pattern passes it over.
    CL_BIT& stranger = World().bits[0];
    stranger.active = 1;
    stranger.owner = &Player();
    stranger.lifetimeFrame = 5000;
    stranger.baseX = 20;
    stranger.baseY = 20;
    stranger.frameCounter = 61;
    RunThroughA(72);
    // Its base position is unchanged, so the pattern neither moved it nor treated it as one of the
    // ring.
    EXPECT_EQ(stranger.baseX, 20);
    for (int a = 56; a <= 72; ++a) {
      const bool fires = std::ranges::count(c.firingFrames, a) != 0;
      EXPECT_EQ(ShotsOnA(bullets_, a), fires ? 8 : 0) << "A " << a;
    }
    for (const Spawned& s : bullets_) {
      // The owner recorded with each shot is the bit that fired it, so the shot's layer and speed
      // can be checked against that bit.
      const auto* bit = static_cast<const CL_BIT*>(s.owner);
      ASSERT_NE(bit, nullptr);
      EXPECT_EQ(s.type, 2);
      EXPECT_EQ(s.layer, bit->layer);
      // The speed is chosen by the firing bit's layer: for action 1002 a layer-1 bit's shot must
      // go at 4 and a layer-0 bit's at 2.5.
      EXPECT_DOUBLE_EQ(s.speed, bit->layer == 0 ? c.speedReal : c.speedVirtual)
          << "action " << c.action << ": the shot speed of a layer-" << int{bit->layer} << " bit";
    }
  }
}

TEST_F(PatternTest, Act10FollowsThePlayersLayerOnlyAfterAWholeScan) {
  Start(10);
  RunThroughA(60);
  // The player switches layers after A 60. Action 10 next fires at A 64, so the frames in between
  // show that the boss keeps its layer until a firing scan completes.
  Player().layer = 1;
  // A 61-63 end their scan at the first REAL bit; A 64 fires every bit and then follows.
  RunThroughA(63);
  EXPECT_EQ(Boss().layer, 0);
  RunThroughA(64);
  EXPECT_EQ(Boss().layer, 1);
}

TEST_F(PatternTest, BitsShotDownDropItemsByTheHitPointsTheyStartedWith) {
  struct Case {
    int action;
    int items;
  };
  // 250 hit points: 250 × 1.25 + 5 items; the fifty-bit screen's bits start with a frame counter
  // past 0, so they never take their item base and drop the bare 5.
  const Case cases[] = {{10, 318}, {11, 18}, {1008, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Restart();
    Start(c.action);
    // The bits run a few frames first, so they are fully set up before one of them is shot down.
    Frames(3);
    CL_BIT& bit = World().bits[bits_.front().index];
    // The count before the kill means that only the items this death drops are counted.
    const int before = Active(World().items);
    // Negative hit points make the next frame's pool step remove the bit and drop its items.
    bit.hitPoints = -1;
    Frame();
    EXPECT_EQ(bit.active, 0);
    EXPECT_EQ(Active(World().items) - before, c.items);
  }
}

TEST_F(PatternTest, Act11FansBendOntoTheLineToThePlayer) {
  Start(11);
  Frame();
  ASSERT_EQ(bits_.size(), 2u);
  const CL_BIT& left = World().bits[bits_[0].index];
  const CL_BIT& real = World().bits[bits_[1].index];
  // Action 11 makes two bits: the left one at (140, 150) in VIRTUAL, and the REAL one at x 340
  // with 10 hit points.
  EXPECT_EQ(left.x, 140);
  EXPECT_EQ(left.y, 150);
  EXPECT_EQ(left.layer, 1);
  EXPECT_EQ(real.x, 340);
  EXPECT_EQ(real.layer, 0);
  EXPECT_EQ(real.hitPoints, 10);
  RunThroughA(59);
  EXPECT_TRUE(lasers_.empty());
  RunThroughA(60);
  // The REAL bit fires at its frame 60, the VIRTUAL one at 120.
  ASSERT_EQ(lasers_.size(), 6u);
  const double dx = Player().x - real.x;
  const double dy = Player().y - real.y;
  // t is the distance to the player divided by 3.75. A turn rate of -2a/t spreads a turn of -2a
  // over t frames, so a laser that starts a off the aim line crosses that line after t/2 frames.
  const double t = std::sqrt(dx * dx + dy * dy) / 3.75;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const CL_LASER& laser = World().lasers[lasers_[static_cast<std::size_t>(i)].index];
    // The six offsets run in equal steps from about -0.9425 to +0.9425, symmetric about the aim
    // line.
    const double a = i * 0.37699111843077515 - 0.9424777960769379;
    EXPECT_EQ(laser.owner, &real);
    EXPECT_EQ(laser.sectionCount, 16);
    // Outer lasers are faster. For i = 0, |a| ≈ 0.9425 gives (1.4137 + 5) × 0.75 ≈ 4.810.
    EXPECT_DOUBLE_EQ(laser.speed, (1.5 * std::fabs(a) + 5) * 0.75);
    EXPECT_DOUBLE_EQ(laser.turnRate, -2 * a / t);
    // One step has turned it already.
    EXPECT_NEAR(laser.direction, std::atan2(dy, dx) + a - 2 * a / t, 1e-12);
  }
  // At A 120 the VIRTUAL bit adds its own six lasers, and the newest record belongs to the left
  // bit.
  RunThroughA(120);
  EXPECT_EQ(lasers_.size(), 12u);
  EXPECT_EQ(lasers_.back().owner, static_cast<const void*>(&left));
}

TEST_F(PatternTest, Act11ABitRightOnThePlayerFiresItsLasersWithoutTurn) {
  Start(11);
  RunThroughA(59);
  const CL_BIT& real = World().bits[bits_[1].index];
  // With the player on the bit, dx = dy = 0, so the distance and t are 0. The pattern must then
  // give no turn and a finite direction.
  Player().x = real.x;
  Player().y = real.y;
  Frame();
  ASSERT_EQ(lasers_.size(), 6u);
  for (const Spawned& s : lasers_) {
    const CL_LASER& laser = World().lasers[s.index];
    EXPECT_EQ(laser.turnRate, 0);
    EXPECT_TRUE(std::isfinite(laser.direction));
  }
}

// The warden's idle animation stretched to 90 frames that loop from frame 5 on, so that every
// wing point's frame comes round.
class WingTest : public PatternTest {
 protected:
  // The test replaces idle entry 0 of the warden set with a 90-frame loop that steps back 85
  // frames. Every frame uses the original first frame's image, or -1 if there was none. The saved
  // copy is restored in TearDown because g_animSets is shared by every test.
  void SetUp() override {
    PatternTest::SetUp();
    saved_ = g_animSets[kWardenSet].entries[0];
    ANIM_ENTRY& idle = g_animSets[kWardenSet].entries[0];
    idle.frameCount = 90;
    idle.backStep = 85;
    idle.frames.assign(90, saved_.frames.empty() ? -1 : saved_.frames[0]);
  }
  // The boss entered, its animation back at its first frame.
  void StartWings() {
    Start(12);
    // Resetting the animation after Start makes the loop frame count from 0, so each firing point
    // comes on a predictable frame.
    Boss().anim.frameIndex = 0;
    Boss().anim.tickCounter = 0;
  }
  void TearDown() override {
    g_animSets[kWardenSet].entries[0] = saved_;
    PatternTest::TearDown();
  }
  static constexpr int kWardenSet = 2;
  ANIM_ENTRY saved_;
};

TEST_F(WingTest, Act12FiresEachWingPointOnItsAnimationFrameFromTheLoopStart) {
  StartWings();
  // Loop frame (frame index - 5) of each firing point with its radius and angle offset; points 0
  // (frame 21) and 1 (frame 30) never fire.
  struct Point {
    int frame;
    double radius, offset;
  };
  // These are the nine expected firings in order, each with its loop frame, wing radius and angle
  // offset.
  const std::vector<Point> expected = {{1, 56, 1.5172},  {10, 60, 1.7756}, {17, 72, 1.9105},
                                       {21, 92, 1.9475}, {30, 84, 0.1927}, {50, 68, 0.2844},
                                       {63, 62, 0.5211}, {70, 56, 0.7222}, {77, 54, 1.0655}};
  std::size_t next = 0;
  // The test runs six times round the 90-frame loop and, on each frame that spawns anything,
  // compares it with the next expected point.
  for (int frame = 0; frame < 6 * 90; ++frame) {
    // The animation state and boss position are captured before the step, because the pattern
    // fires from the frame and position it sees when it runs.
    const ANIM_PLAYER anim = Boss().anim;
    const double bx = Boss().x;
    const double by = Boss().y;
    const std::size_t before = bullets_.size();
    Frame();
    const int fired = static_cast<int>(bullets_.size() - before);
    if (fired == 0) continue;
    // This assertion stops the test if there are more firings than the table lists.
    ASSERT_LT(next, expected.size());
    const Point& p = expected[next++];
    SCOPED_TRACE(p.frame);
    EXPECT_EQ(anim.tickCounter, 1);
    EXPECT_EQ(anim.frameIndex - 5, p.frame);
    ASSERT_EQ(fired, 8);
    // The radial shots of the two wings, last in the frame.
    const Spawned& left = bullets_[before + 6];
    const Spawned& right = bullets_[before + 7];
    EXPECT_NEAR(left.x - bx, p.radius * std::cos(p.offset + kPi / 2), 1e-9);
    EXPECT_NEAR(left.y - by, p.radius * std::sin(p.offset + kPi / 2), 1e-9);
    EXPECT_NEAR(right.x - bx, p.radius * std::cos(-p.offset + kPi / 2), 1e-9);
  }
  // Every one of the nine points must have fired.
  EXPECT_EQ(next, expected.size());
}

TEST_F(WingTest, Act12ShootsAFanAndARadialShotFromBothMirroredWings) {
  StartWings();
  double bx = 0, by = 0;
  // The loop records the boss's position before each frame, so that when the first volley appears
  // its offsets can be measured from where the boss stood when it fired.
  while (bullets_.empty()) {
    bx = Boss().x;
    by = Boss().y;
    Frame();
  }
  ASSERT_EQ(bullets_.size(), 8u);
  // Point 7 (loop frame 1): radius 56, angle offset 1.5172, boss upright.
  const double a1 = 1.5172 + kPi / 2;
  const double a2 = -1.5172 + kPi / 2;
  EXPECT_NEAR(bullets_[0].x - bx, 56 * std::cos(a1), 1e-9);
  EXPECT_NEAR(bullets_[0].y - by, 56 * std::sin(a1), 1e-9);
  EXPECT_NEAR(bullets_[1].x - bx, 56 * std::cos(a2), 1e-9);
  // atan2 wraps each wing angle into (-π, π], which is how the pattern's shot directions are
  // compared.
  const double r1 = std::atan2(std::sin(a1), std::cos(a1));
  const double r2 = std::atan2(std::sin(a2), std::cos(a2));
  // The first six shots alternate between the left and right wing. Fan shot j heads at r +
  // (j-1)·2π/3 + π/4; for example, j = 0 gives r - 2π/3 + π/4.
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const Spawned& left = bullets_[static_cast<std::size_t>(2 * j)];
    const Spawned& right = bullets_[static_cast<std::size_t>(2 * j + 1)];
    EXPECT_EQ(left.type, 1);
    EXPECT_DOUBLE_EQ(left.speed, 2.5);
    EXPECT_NEAR(left.direction, r1 + (j - 1) * 2 * kPi / 3 + kPi / 4, 1e-12);
    EXPECT_NEAR(right.direction, r2 + (j - 1) * 2 * kPi / 3 + kPi / 4, 1e-12);
  }
  EXPECT_EQ(bullets_[6].type, 5);
  EXPECT_NEAR(bullets_[6].x - bx, 56 * std::cos(a1), 1e-9);
  EXPECT_NEAR(bullets_[7].x - bx, 56 * std::cos(a2), 1e-9);
  EXPECT_NEAR(bullets_[7].y - by, 56 * std::sin(a2), 1e-9);
  EXPECT_NEAR(bullets_[6].direction, r1, 1e-12);
  EXPECT_NEAR(bullets_[7].direction, r2, 1e-12);
  // The two wings are mirrored about the vertical, so their radial shots start at the same height.
  EXPECT_NEAR(bullets_[7].y - bullets_[6].y, 0, 1e-9);
}

// Counts the active slots in the world's effect table.
int ActiveEffects(const OBJECT_WORLD& world) {
  int n = 0;
  for (const CL_EFECT_DATA& e : world.effects.effects) n += e.active != 0 ? 1 : 0;
  return n;
}

TEST_F(PatternTest, Act13TurnsFiresFromTheMuzzleAndKeepsItsCornersOnTheOriginUntilItRuns) {
  Start(13);
  RunThroughA(0);
  // The boss starts turning on the very first pattern frame.
  EXPECT_LT(Boss().angle, 0);
  RunThroughA(29);
  // -2π/3 in 30 frames, accelerate-then-decelerate.
  EXPECT_NEAR(Boss().angle, -2.0943951023931957, 1e-9);
  Frame();
  ASSERT_EQ(lasers_.size(), 1u);
  const CL_LASER& laser = World().lasers[lasers_[0].index];
  const double theta = Boss().angle;
  EXPECT_EQ(laser.owner, &Boss());
  EXPECT_DOUBLE_EQ(laser.beamWidth, 16);
  // Sections 0 and 1 have matching left and right corners, so the beam starts with zero width at
  // its origin.
  for (const LASER_SECTION& s : {laser.sections[0], laser.sections[1]}) {
    EXPECT_FLOAT_EQ(s.leftX, s.rightX);
    EXPECT_FLOAT_EQ(s.leftY, s.rightY);
  }
  // The muzzle lies 62 from the boss along θ + π/2, and the laser points the same way.
  EXPECT_NEAR(laser.baseX, Boss().x + 62 * std::cos(theta + kPi / 2), 1e-9);
  EXPECT_NEAR(laser.angle, theta + kPi / 2, 1e-12);
}

TEST_F(PatternTest, Act13SkipsItsEdgeTestWhileTheBeamIsWarning) {
  // The muzzle ends up right on the top edge: a corner there would count as crossing it.
  Start(13, 240, 31);
  RunThroughA(30);
  ASSERT_EQ(lasers_.size(), 1u);
  ASSERT_NEAR(lasers_[0].y, 0, 0.5);
  const int before = ActiveEffects(World());
  RunThroughA(90);
  // At A 90 the laser's frame counter is still 1, so it is still in its warning stage, and no
  // effect may have been made during that stage.
  EXPECT_EQ(World().lasers[lasers_[0].index].frameCounter, 1);
  EXPECT_EQ(ActiveEffects(World()), before);
}

TEST_F(PatternTest, Act13DropsShotsWhereTheBeamCrossesTheTopEdge) {
  Start(13);
  RunThroughA(119);
  const CL_LASER& laser = World().lasers[lasers_.at(0).index];
  ASSERT_EQ(laser.frameCounter, 30);
  const LASER_SECTION a = laser.sections[0];
  const LASER_SECTION b = laser.sections[1];
  // The test takes the midpoints of the first two sections, which are the beam's start and its far
  // end.
  const double px = (static_cast<double>(a.leftX) + a.rightX) / 2;
  const double py = (static_cast<double>(a.leftY) + a.rightY) / 2;
  const double qx = (static_cast<double>(b.leftX) + b.rightX) / 2;
  const double qy = (static_cast<double>(b.leftY) + b.rightY) / 2;
  ASSERT_LT(qy, 0);  // the beam reaches past the top edge
  // This interpolates along that segment to where it reaches y = 0. For example, p = (100, 50) and
  // q = (200, -50) give hx = 100 + 100 × 50/100 = 150.
  const double hx = px + (qx - px) * (0 - py) / (qy - py);
  // A copy of the game generator predicts the frame's next two draws without using them up.
  kit::rng::Mt19937 draws = kit::rng::GameGenerator();
  const int u = draws.Draw(21);
  const int w = draws.Draw(100);
  Frame();
  ASSERT_EQ(bullets_.size(), 1u);
  // The shot starts at hx, moved by u - 10, and 10 above the top edge.
  EXPECT_NEAR(bullets_[0].x, hx + u - 10, 1e-3);
  EXPECT_DOUBLE_EQ(bullets_[0].y, -10);
  EXPECT_DOUBLE_EQ(bullets_[0].speed, w / 50.0 + 2.5);
  EXPECT_EQ(bullets_[0].type, 6);
  const CL_BULLET& shot = World().bullets[bullets_[0].index];
  EXPECT_DOUBLE_EQ(shot.scaleSpeed, 1.0 / 6);
}

TEST_F(PatternTest, Act13ABeamThatMissesTheEdgeDropsFromTheCorner) {
  // With the boss at y 420, the beam does not reach the top edge, so the shot's x comes from the
  // draw alone.
  Start(13, 240, 420);
  RunThroughA(119);
  kit::rng::Mt19937 draws = kit::rng::GameGenerator();
  const int u = draws.Draw(21);
  Frame();
  ASSERT_EQ(bullets_.size(), 1u);
  EXPECT_DOUBLE_EQ(bullets_[0].x, u - 10);
  EXPECT_DOUBLE_EQ(bullets_[0].y, -10);
}

TEST_F(PatternTest, Act13SweepsBackAndForthFrom120To301) {
  Start(13);
  RunThroughA(119);
  const double start = Boss().angle;
  Frame();  // F 120: the sweep starts
  EXPECT_DOUBLE_EQ(Boss().angleSpeed, -0.02617993877991494);
  RunThroughA(210);
  // The sweep must turn the boss by 80 frames' worth of its speed and then rest.
  EXPECT_NEAR(Boss().angle - start, -80 * 0.02617993877991494, 1e-9);  // -120°
  EXPECT_EQ(Boss().angleSpeed, 0) << "the sweep rests until F 211";
  RunThroughA(211);
  EXPECT_DOUBLE_EQ(Boss().angleSpeed, 0.02617993877991494) << "the sweep turns back at F 211";
  RunThroughA(301);
  EXPECT_NEAR(Boss().angle, start, 1e-9);
  // At A 301 the frame counter is back at 120, so the next frame starts the sweep again in the
  // negative direction.
  EXPECT_EQ(Boss().frameCounter, 120);
  Frame();
  EXPECT_DOUBLE_EQ(Boss().angleSpeed, -0.02617993877991494);
}

}  // namespace
}  // namespace boss_pattern_test
