#pragma once
// The patterns the mid-boss repeats with other constants: action 0's rings (1000 with more
// bullets), action 1's figure (1001 with more bullets), action 50's laser swoops (1004 with faster
// lasers) and action 51's beam bits with curling rings (1005 with faster beams and wider, longer
// rings). Each action calls the form here with its own literals, so the draws of the game's
// generator, the spawns and their order stay the same for every caller.
#include "game/boss/boss.h"

namespace boss_patterns {

// A ring of count bullets of type 8 at speed 2 starting 50 px out from the boss, bullet i along
// channel 0 + i · step, each with a flash when flash is set.
void RingFromFiftyOut(CL_BOSS& boss, int count, double step, bool flash);

// Every 190 frames two rings of bullets (the second turned by 45°) gather on the boss and are
// shaped into a circle of radius 120 s with a three-lobed term 40 v s⁻³ added from frame 60; a
// bullet leaves along its last motion after 180 frames. Bullet k of a ring stands at angle
// k · step.
void ShapedFigure(CL_BOSS& boss, int bulletsPerRing, double step);

// Upward fans of reflecting lasers in both layers, then swoops across the field with side
// volleys; 360 frames.
void LaserSwoops(CL_BOSS& boss, double laserSpeed);

struct CurlingRings {
  double beamTurn;   // the bits' beams turn by this much a frame once their warning is over
  int ringSize;      // lasers per ring, spread evenly (an even number)
  double ringSpeed;  // of each ring's lasers
  int segments;
};

// Two flanking bits with straight beams that turn for as long as they live, and from F 120 every
// 60 frames two rings of bent lasers curling 80 frames in opposite directions, one per layer.
void BeamBitsAndCurlingRings(CL_BOSS& boss, const CurlingRings& rings);

}  // namespace boss_patterns
