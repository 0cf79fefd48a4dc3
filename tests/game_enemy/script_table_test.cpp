// Every script on a short fixed-seed run: its first shots (frame, count, bullet type, direction),
// the lasers and bits it puts out, and its path at a few script frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/game_enemy/enemy_fixture.h"

namespace enemy_test {
namespace {

// A sample of the enemy's position: the script frame it was taken at, with x and y as they stand
// after the step in which the script ran that frame.
struct Point {
  int frame;
  double x, y;
};

// One row of expectations for a single placement; Run fills an Observed of the same shape, and the
// test compares the two field by field.
struct ScriptCase {
  const char* name;
  EnemyPlacement placement;
  // Counted in script runs (the enemy's action counter), not world frames, so steps in which the
  // action counter does not change do not use up the run.
  int runFrames;  // script frames run
  // First volley: the script frame of the first shot (-1: no shot), how many shots that run,
  // the first one's bullet type and direction.
  int firstShotFrame;
  int firstVolley;
  int firstType;
  double firstDirection;
  // Counted over every recorded shot, later volleys included, unlike firstVolley.
  int shots;         // shots in the whole run
  // Run gets this by summing the layer value of each recorded shot.
  int virtualShots;  // of which fired into (or moved to) the VIRTUAL layer
  int lasers;        // lasers active at the end
  int bits;          // bits active at the end
  // The three frames must be listed in increasing order: Run looks for them in turn and never goes
  // back, so an entry listed after a later one is never sampled and stays zero.
  Point path[3];
};

// The defaults match how a row writes "no shot": first shot frame and type -1, volley and
// direction 0; a path sample that is never taken keeps frame 0 and fails the frame check.
struct Observed {
  int firstShotFrame = -1, firstVolley = 0, firstType = -1;
  double firstDirection = 0;
  int shots = 0, virtualShots = 0, lasers = 0, bits = 0;
  Point path[3] = {};
};

class Script : public EnemyWorld {
 protected:
  // Places the enemy, then steps the world until the script has run runFrames times or the enemy
  // is gone, sampling its path on the way; the first volley and the totals are read afterwards
  // from the shots the fixture recorded.
  Observed Run(const ScriptCase& c) {
    CL_ENEMY& e = Place(c.placement);
    Observed o;
    int next = 0;
    // The guard caps the loop at 10000 world frames, so an enemy whose script never runs cannot
    // hang the test.
    for (int guard = 0; guard < 10000; ++guard) {
      // Read before the step, this is the script frame the script sees during it, which is what
      // the path frames of a row refer to.
      const int before = e.frameCounter;
      const int actionBefore = e.actionCounter;
      Frame(&e);
      // Only a changed action counter shows that the script ran; other steps are skipped here, so
      // no path sample is taken in them and they count toward nothing but the guard.
      const bool ran = e.actionCounter != actionBefore;
      if (!ran) continue;
      // Starting at next keeps the samples in order: with frames {30, 90, 199}, once 30 matches
      // next becomes 1 and only 90 and 199 are still sought.
      for (int k = next; k < 3; ++k) {
        if (c.path[k].frame == before) {
          o.path[k] = {before, e.x, e.y};
          next = k + 1;
        }
      }
      // Checked after sampling, so the sample of the final script run is still taken before the
      // loop stops.
      if (e.actionCounter >= c.runFrames || !e.active) break;
    }
    // The first recorded shot fixes the first run and its frame, type and direction; every shot
    // with that same run counts toward the volley, wherever it sits in the list.
    int firstRun = -1;
    for (const Shot& s : shots_) {
      if (firstRun < 0) {
        firstRun = s.run;
        o.firstShotFrame = s.frame;
        o.firstType = s.type;
        o.firstDirection = s.direction;
      }
      if (s.run == firstRun) ++o.firstVolley;
    }
    // Shots are totalled over the whole run, including volleys after the first.
    o.shots = static_cast<int>(shots_.size());
    for (const Shot& s : shots_) o.virtualShots += s.layer;
    // Lasers and bits are counted as still active when the run stops, not as put out over it; "58
    // sweeps" expects 3 lasers with no shot recorded at all.
    o.lasers = ActiveCount(kLasers);
    o.bits = ActiveCount(kBits);
    return o;
  }
};

// Values come from fixed-seed runs at full precision. Two pairs of rows place the same script at
// mirrored x: in "0 swing" the sampled x values sum to 480 (302.25... + 177.74...), as do "50
// square" and its right twin (145 + 355), while y stays the same between each pair.
const ScriptCase kCases[] = {
    // name, placement, script runs;
    // first shot frame, its volley, type, direction; shots, VIRTUAL shots, lasers, bits; path
    {"0 swing REAL",
     {.action = 0, .x = 100, .y = 200, .random1 = 1},
     200,
     179,
     3,
     1,
     0.79605509151039189,
     3,
     0,
     0,
     0,
     {{30, 302.25390779780309, 121.8644330307946},
      {90, 335.3321220752091, 58.802356550830851},
      {199, 335.3321220752091, 58.802356550830851}}},
    {"0 swing VIRTUAL",
     {.action = 0, .x = 380, .y = 200, .layer = 1, .random1 = 1},
     200,
     179,
     3,
     1,
     0.25114245968620685,
     3,
     3,
     0,
     0,
     {{30, 177.74609220219682, 121.86443303079439},
      {90, 144.66787792479113, 58.802356550830524},
      {199, 144.66787792479113, 58.802356550830524}}},
    {"1 dive",
     {.action = 1, .x = 100, .y = -40},
     60,
     30,
     1,
     6,
     1.5707963267948966,
     1,
     0,
     0,
     0,
     {{10, 112.57313865234451, 47.846757663469511},
      {30, 170.58840696302286, 149.04560464549374},
      {59, 224.76881208636823, 171.7015716793988}}},
    {"2 cross",
     {.action = 2, .x = 400, .y = 200, .random1 = 79},
     100,
     41,
     1,
     1,
     2.4001767873426019,
     1,
     0,
     0,
     0,
     {{20, 271.84237516627962, 147.22809701404984},
      {60, 115.62482321595705, 142.68849880869212},
      {99, 43.679004795894457, 172.7679179937835}}},
    {"3 gunship",
     {.action = 3, .x = 240, .y = -60},
     370,
     180,
     1,
     9,
     1.8446731928781785,
     3,
     0,
     0,
     0,
     {{30, 240, 88.333333333333513},
      {60, 240, 136.66666666666711},
      {369, 239.74480314665459, 140.40576740143808}}},
    {"4 glide",
     {.action = 4, .x = 200, .y = -40},
     100,
     30,
     1,
     1,
     1.0872552356144833,
     3,
     0,
     0,
     0,
     {{15, 200, 25.999999999999975}, {30, 200, 46.999999999999936}, {99, 200, 105.49999999999994}}},
    {"5 loop",
     {.action = 5, .x = -20, .y = 60},
     160,
     30,
     4,
     2,
     2.4001767873426019,
     40,
     0,
     0,
     0,
     {{20, 60, 60}, {60, 100, 60}, {89, 100, 60}}},
    {"6 drift",
     {.action = 6, .x = 100, .y = -40, .random1 = 0},
     200,
     0,
     1,
     1,
     1.2627435457711202,
     2,
     0,
     0,
     0,
     {{50, 126.08702925352766, 55.358118592700642},
      {100, 196.35811859270083, 124.89715712430473},
      {199, 385.61025416296434, 124.89715712430447}}},
    {"7 loop",
     {.action = 7, .x = 400, .y = -40},
     160,
     30,
     1,
     1,
     2.4001767873426019,
     8,
     0,
     0,
     0,
     {{20, 395.61862561492455, -0.31400728999697081},
      {60, 362.93748080641387, 72.066705168341926},
      {89, 322.08251879050965, 112.92166718424663}}},
    {"8 legs",
     {.action = 8, .x = 100, .y = -40, .layer = 1},
     400,
     10,
     1,
     1,
     1.2261490111768705,
     3,
     3,
     0,
     0,
     {{40, 50, 10}, {100, 100, 60}, {380, 205, 260}}},
    {"9 turret",
     {.action = 9, .x = 520, .y = 100},
     530,
     -1,
     0,
     -1,
     0,
     0,
     0,
     0,
     0,
     {{30, 368.30956915164768, 158.60167522690423},
      {60, 343.50090844359329, 205.89823258687719},
      {529, 343.44369558685219, 178.83571101944591}}},
    {"10 cannon",
     {.action = 10, .x = -40, .y = 200},
     480,
     180,
     6,
     9,
     1.4924343663090989,
     18,
     12,
     0,
     0,
     {{40, 178.38122581041725, 107.08415191965733},
      {80, 255.17732616010102, 94.347663601378315},
      {479, 254.26883048145123, 104.92996461708708}}},
    {"11 ring",
     {.action = 11, .x = 300, .y = 100, .random1 = 59, .groupCount = 3, .member = 1},
     120,
     81,
     6,
     2,
     1.1975200149426475,
     6,
     0,
     0,
     0,
     {{10, 278.35786437626905, 114.14213562373094},
      {40, 230, 99.999999999999773},
      {119, 229.83635041038494, 64.847315493521705}}},
    {"12 bits",
     {.action = 12, .x = 240, .y = 80},
     610,
     36,
     1,
     1,
     2.4001767873426019,
     48,
     0,
     6,
     5,
     {{10, 240, 80}, {60, 240, 80}, {609, 240, 62}}},
    {"13 fall",
     {.action = 13, .x = 200, .y = -40},
     60,
     -1,
     0,
     -1,
     0,
     0,
     0,
     0,
     0,
     {{10, 200, -38.899999999999999},
      {30, 200, -30.699999999999996},
      {59, 200, -4.5999999999999828}}},
    {"50 square",
     {.action = 50, .x = 100, .y = 100},
     320,
     0,
     1,
     0,
     2.4001767873426019,
     12,
     0,
     0,
     0,
     {{15, 145, 100}, {45, 145, 145}, {310, 85, 145}}},
    {"50 square right",
     {.action = 50, .x = 400, .y = 100},
     320,
     0,
     1,
     0,
     2.4001767873426019,
     12,
     0,
     0,
     0,
     {{15, 355, 100}, {45, 355, 145}, {310, 415, 145}}},
    {"51 ring",
     {.action = 51, .x = 300, .y = -40},
     250,
     60,
     24,
     4,
     0,
     48,
     0,
     0,
     0,
     {{15, 300, 35}, {30, 300, 110}, {249, 336, 110}}},
    {"52 burst",
     {.action = 52, .x = 200, .y = -40},
     370,
     60,
     50,
     4,
     -3.0787608005179972,
     100,
     50,
     0,
     0,
     {{15, 200, 48}, {30, 200, 76.000000000000014}, {369, 200, 64.000000000000014}}},
    {"53 spirals",
     {.action = 53, .x = 240, .y = -60},
     90,
     72,
     18,
     1,
     1.6156762218461793,
     36,
     18,
     0,
     0,
     {{30, 240, 88.333333333333513}, {60, 240, 136.66666666666711}, {89, 240, 136.66666666666711}}},
    {"54 slide",
     {.action = 54, .x = -100, .y = 100},
     320,
     60,
     24,
     1,
     2.4001767873426019,
     120,
     0,
     0,
     0,
     {{30, 152.16666666666694, 100}, {60, 234.3333333333338, 100}, {319, 297.66666666666714, 100}}},
    {"55 bounce",
     {.action = 55, .x = 240, .y = -60},
     130,
     -1,
     0,
     -1,
     0,
     0,
     0,
     18,
     0,
     {{10, 240, 0.55555555555558023},
      {20, 240, 50.000000000000085},
      {129, 240, 136.66666666666711}}},
    {"56 slide",
     {.action = 56, .x = -100, .y = 150, .random1 = 19},
     250,
     41,
     16,
     1,
     0.25981436984583817,
     64,
     0,
     0,
     0,
     {{20, 47.5, 150}, {40, 95, 150}, {249, 122, 150}}},
    {"57 curve",
     {.action = 57, .x = 400, .y = -40, .random1 = 0},
     40,
     0,
     1,
     1,
     1.548859397255208,
     2,
     0,
     0,
     0,
     {{10, 399.30909969747057, -20.015195900896462},
      {20, 397.36470649679285, -0.11320923652702208},
      {39, 390.24843238142319, 37.191606089763816}}},
    {"58 sweeps",
     {.action = 58, .x = 100, .y = -40},
     260,
     -1,
     0,
     -1,
     0,
     0,
     0,
     3,
     0,
     {{5, 100, -15}, {15, 100, 10}, {255, 20, 160}}},
    {"100 ring",
     {.action = 100, .x = 240, .y = -40, .groupCount = 6, .member = 2},
     120,
     -1,
     0,
     -1,
     0,
     0,
     0,
     0,
     0,
     {{30, -33.218705471249393, 264.70458982441232},
      {90, 209.26758675100001, 129.18249788100871},
      {119, 253.30638573978598, 184.57491453733255}}},
    {"101 charge",
     {.action = 101, .x = 100, .y = -40, .random1 = 0},
     70,
     0,
     3,
     1,
     0.47734538237367197,
     12,
     0,
     0,
     0,
     {{20, 106.36727680281588, -19.988558619721509},
      {60, 155.4862692816813, 134.3854177424268},
      {69, 171.8592667746365, 185.84340986314282}}},
    {"102 guns",
     {.action = 102, .x = 240, .y = -40, .layer = 1, .groupCount = 6},
     100,
     99,
     3,
     5,
     -1.9809487010135653,
     3,
     3,
     0,
     0,
     {{15, 466.49609966739013, 129.53047100915254},
      {30, 389.78259432237826, 92.809054497031298},
      {99, 156.26269552569801, 47.417384379124002}}},
    {"103 spinner",
     {.action = 103, .x = 100, .y = -40},
     60,
     42,
     8,
     1,
     2.4001767873426019,
     32,
     0,
     0,
     0,
     {{20, 100, -20}, {42, 100, 2}, {59, 100, 19}}},
    {"104 sweep",
     {.action = 104, .x = 100, .y = -40},
     170,
     160,
     54,
     1,
     2.5761059759436336,
     54,
     0,
     1,
     0,
     {{20, 100, 33.75}, {40, 100, 57.5}, {169, 100, 57.5}}},
    {"105 row",
     {.action = 105, .x = 520, .y = 150, .groupCount = 3, .member = 1},
     610,
     60,
     1,
     5,
     1.5707963267948966,
     3,
     0,
     0,
     0,
     {{30, 257.94444444444434, 150},
      {60, 172.55555555555529, 150},
      {609, 163.55555555555529, 150}}},
    {"106 dance",
     {.action = 106, .x = 240, .y = -40, .groupCount = 5, .member = 3},
     100,
     0,
     80,
     5,
     -3.1023227454199209,
     160,
     0,
     0,
     0,
     {{10, 293.86464912074348, 161.55189264070756},
      {50, 293.86464912074348, 161.55189264070756},
      {59, 293.86464912074348, 161.55189264070756}}},
};

// Runs every row in turn on one fixture, so each row's result rests on the world being reset
// between rows.
TEST_F(Script, EveryScriptFiresAndMovesAsWritten) {
  bool first = true;
  for (const ScriptCase& c : kCases) {
    // The fixture starts fresh for the first row; every later row needs a Restart so that the
    // previous row's objects, shots and counters do not leak into it.
    if (!first) Restart();
    first = false;
    const Observed o = Run(c);
    // Setting VXO_PRINT_SCRIPTS prints each observed row in the table's field order, using %.17g
    // so every double round-trips exactly and can be pasted back as the expected value.
    if (std::getenv("VXO_PRINT_SCRIPTS")) {
      std::printf(
          "ROW %d, %d, %d, %.17g, %d, %d, %d, %d, {{%d, %.17g, %.17g}, {%d, %.17g, %.17g}, {%d, "
          "%.17g, %.17g}}\n",
          o.firstShotFrame, o.firstVolley, o.firstType, o.firstDirection, o.shots, o.virtualShots,
          o.lasers, o.bits, o.path[0].frame, o.path[0].x, o.path[0].y, o.path[1].frame, o.path[1].x,
          o.path[1].y, o.path[2].frame, o.path[2].x, o.path[2].y);
    }
    // Set after the printout, so every failing expectation below reports which row it belongs to.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(o.firstShotFrame, c.firstShotFrame);
    EXPECT_EQ(o.firstVolley, c.firstVolley);
    EXPECT_EQ(o.firstType, c.firstType);
    // Directions are compared to within 1e-9 here, while path positions below are compared to
    // within 1e-6.
    EXPECT_NEAR(o.firstDirection, c.firstDirection, 1e-9);
    EXPECT_EQ(o.shots, c.shots);
    EXPECT_EQ(o.virtualShots, c.virtualShots);
    EXPECT_EQ(o.lasers, c.lasers);
    EXPECT_EQ(o.bits, c.bits);
    for (int k = 0; k < 3; ++k) {
      // A frame mismatch here means that sample was never taken: the run ended or the enemy went
      // inactive before that script frame, or the row lists its path frames out of order.
      EXPECT_EQ(o.path[k].frame, c.path[k].frame) << k;
      EXPECT_NEAR(o.path[k].x, c.path[k].x, 1e-6) << "frame " << c.path[k].frame;
      EXPECT_NEAR(o.path[k].y, c.path[k].y, 1e-6) << "frame " << c.path[k].frame;
    }
  }
}

}  // namespace
}  // namespace enemy_test
