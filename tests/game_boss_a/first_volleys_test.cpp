// Each action from a fixed seed: its first volleys (pattern frame, count, bullet type, layer, the
// first and last direction in firing order). The boss stands at (240, 120) in REAL, the ship at
// (240, 400), both upright and still.
#include <vector>

#include "tests/game_boss_a/pattern_fixture.h"

namespace boss_pattern_test {
namespace {

struct FirstVolleys {
  int action;
  int frames;
  std::vector<Volley> volleys;
};

// type -1: a volley of mixed bullet types.
const FirstVolleys kCases[] = {
    // The first shots at A 64: at A 60 the first REAL bit in pool order is not due and ends the
    // scan.
    {10,
     80,
     {{64, 8, 2, 0, 5.583657342980259, 2.3289673538612332},
      {72, 8, 2, 0, 5.8132030462025535, 2.7105661415172735}}},
    // The gapped ring at F mod 120 = 60: i·π/100 + F·2π/13 over 110 of 200 directions.
    {11,
     200,
     {{60, 110, 2, 0, 28.999316802367321, 34.96834284418793},
      {180, 110, 2, 0, 86.997950407101953, 92.966976448922566}}},
    // The warden's animation reaches frame 1 every 24 frames: wing point 7, three and one per wing.
    {12,
     40,
     {{12, 8, -1, 0, 1.7789993877991495, 0.053596326794896461},
      {36, 8, -1, 0, 1.7789993877991495, 0.053596326794896461}}},
    // Falling shots from the laser's frame 30 on, every 15 frames, straight down.
    {13,
     140,
     {{120, 1, 6, 0, 1.5707963267948966, 1.5707963267948966},
      {135, 1, 6, 0, 1.5707963267948966, 1.5707963267948966}}},
    {14,
     110,
     {{12, 10, 1, 0, 0.57472220392306195, 2.5668704496667312},
      {90, 90, 9, 0, 5.9815924124349662, 11.915711869215686},
      {108, 10, 1, 0, 0.57472220392306195, 2.5668704496667312}}},
    {15, 210, {{200, 60, 5, 0, 0, 0}}},
    {16,
     100,
     {{12, 10, 1, 0, 0.57472220392306195, 2.5668704496667312},
      {36, 10, 1, 0, 0.57472220392306195, 2.5668704496667312},
      {60, 10, 1, 0, 0.57472220392306195, 2.5668704496667312},
      {90, 60, 9, 0, 5.9815924124349662, 12.160057964494893}}},
    {1000,
     21,
     {{0, 20, 8, 1, 5.9815924124349662, 11.950618454255572},
      {6, 20, 8, 1, 5.9815924124349662, 11.950618454255572},
      {12, 20, 8, 1, 5.9815924124349662, 11.950618454255572},
      {18, 20, 8, 1, 5.9815924124349662, 11.950618454255572}}},
    {1001, 200, {{0, 160, 1, 1, 0, 0}, {190, 160, 1, 0, 0, 0}}},
    {1002,
     70,
     {{60, 8, 2, 0, 5.4789375878605995, 2.1457077824018285},
      {64, 8, 2, 0, 5.583657342980259, 2.3289673538612332},
      {68, 8, 2, 0, 5.6950791624275769, 2.5172534735663814}}},
    {1003,
     110,
     {{0, 118, -1, 0, 5.9815924124349662, 5.9061941887488114},
      {50, 118, -1, 1, 2.3373449342708064, 30.072291524054911},
      {100, 118, -1, 1, 2.921681167838508, 54.23838885936101}}},
    {1006,
     90,
     {{0, 64, 3, 0, 5.4538048466318809, 11.265751255772997},
      {40, 64, 3, 0, 5.5606189968539343, 11.372565405995051},
      {80, 64, 3, 0, 5.1773446931159794, 10.989291102257098}}},
    {1007,
     100,
     {{10, 28, 3, 0, 1.0726678976837212, 2.119865448880319},
      {52, 28, 3, 1, 1.1892047247856583, 2.2364022759822562},
      {94, 28, 3, 0, 1.2780084059347723, 2.3252059571313697}}},
    {1008,
     23,
     {{20, 1, 1, 1, 5.9815924124349662, 5.9815924124349662},
      {21, 1, 1, 0, 2.3373449342708064, 2.3373449342708064},
      {22, 1, 1, 1, 3.0222121327533813, 3.0222121327533813}}},
};

TEST_F(PatternTest, FirstVolleysOfEachActionFromAFixedSeed) {
  for (const FirstVolleys& c : kCases) {
    SCOPED_TRACE(c.action);
    Restart();
    Start(c.action);
    Frames(c.frames);
    const std::vector<Volley> got = Volleys();
    ASSERT_EQ(got.size(), c.volleys.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].a, c.volleys[i].a);
      EXPECT_EQ(got[i].count, c.volleys[i].count);
      EXPECT_EQ(got[i].type, c.volleys[i].type);
      EXPECT_EQ(got[i].layer, c.volleys[i].layer);
      EXPECT_NEAR(got[i].firstDirection, c.volleys[i].firstDirection, 1e-9);
      EXPECT_NEAR(got[i].lastDirection, c.volleys[i].lastDirection, 1e-9);
    }
  }
}

}  // namespace
}  // namespace boss_pattern_test
