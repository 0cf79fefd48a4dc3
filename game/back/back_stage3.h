#pragma once
// Stage 3: a tube of floor panels flown through with a slow twist, which unfolds into a flat floor
// for the boss; nine diamonds slide in and circle, later every panel spins, dips away and comes
// back changed, and at the end the picture turns white. Update also runs the stage's scripted
// events by stage-timer frame.
#include <cstdint>

#include "game/back/back_piece.h"
#include "game/back/back_scrolling.h"

class CL_BACK3 : public CL_SCROLLING_BACK {
 public:
  static constexpr int kPanels = 49;
  static constexpr int kDiamonds = 9;

  // The stage states.
  enum State : int {
    kTubeFlight = 0,
    kUnfolding = 1,
    kSettling = 2,
    kDiamondsIn = 3,
    kHold = 4,
    kSpinAndDip = 5,
    kHoldAfterSpin = 6,
    kWhiteout = 7,
  };

  // The stage-timer frames of the script's events.
  static constexpr int kLifeBonusFrame = 2301;
  static constexpr int kUnfoldFrame = 2420;
  static constexpr int kBossMusicFrame = 2740;
  static constexpr int kSpinFrame = 4120;
  static constexpr int kWhiteoutFrame = 4622;

  void Update() override;
  void SetPhase(int phase) override;
  void Draw() override;
  void Setup() override;

  int state = 0;         // S
  int stateCounter = 0;  // C
  int white = 0;         // W
  BACK_PIECE panels[kPanels];
  BACK_PIECE diamonds[kDiamonds];
  // The script's events already run this stage (one bit each), so that a stage timer held on an
  // event's frame does not repeat it.
  std::uint8_t scriptDone = 0;

 protected:
  // panelCount panels of the tube (49, or 42 for the reduced version).
  void SetupShared(int panelCount);
  // wrap: the panels' wrap length; centre: of the picture; switchLightOff: at the end of the spin.
  void DrawShared(int panelCount, double wrap, double centre, bool switchLightOff);
  // The fog's start and end for this frame.
  virtual void FogRange(double* start, double* end) const;

 private:
  void RunScript();
  void GiveLifeBonus();
  void StartPhaseChange();
  void StepUnfolding(int panelCount);
  void StepSpinAndDip(int panelCount, bool switchLightOff);
  void StepDiamonds();
};

// The reduced stage 3: 42 panels, a shorter wrap and fog, a 320 x 240 picture.
class CL_BACK3b : public CL_BACK3 {
 public:
  static constexpr int kReducedPanels = 42;

  void Draw() override;
  void Setup() override;

 protected:
  void FogRange(double* start, double* end) const override;
};

// The number of thresholds among 60, 70, 80, 90 and 100 that both DEFENSE percentages reach.
int LifeBonusCount(double defenseReal, double defenseVirtual);
