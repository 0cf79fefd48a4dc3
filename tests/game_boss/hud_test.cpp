// The HUD's values and their formats, the rating pulse, the banners, the switch indicator and the
// boss gauges; the stage banner's timing; the result screen's lines and verdicts. Read back from
// the null back end's draw log.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "game/screen/game.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/saved/game_mode.h"
#include "shell/sound/sound.h"
#include "shell/tables/resource_handles.h"
#include "tests/game_boss/boss_fixture.h"

namespace game_test {
namespace {

using kit::gfx::DrawLog;
using kit::gfx::DrawOp;
using kit::gfx::DrawRecord;

// Each test gets a fresh CL_GAME on top of the boss fixture, and the mode globals are set to
// normal play with replay slot 0, so a test that switches to practice, playback or the demo slot
// does not carry that mode into the next test.
class ScreenTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    game_ = std::make_unique<CL_GAME>();
    g_gameMode = kGameModeNormal;
    g_replaySlot = 0;
  }
  // The game is destroyed before the base fixture's teardown runs, and g_gameMode is put back to
  // normal because several tests below change it.
  void TearDown() override {
    game_.reset();
    g_gameMode = kGameModeNormal;
    BossTest::TearDown();
  }
  // Runs draw with the draw log on; the log stays readable until the next call.
  template <typename Draw>
  void Logged(Draw draw) {
    // Clearing first and disabling afterwards keeps the log to exactly the records made inside
    // draw; anything drawn before or after is not recorded.
    kit::gfx::ClearDrawLog();
    kit::gfx::EnableDrawLog(true);
    draw();
    kit::gfx::EnableDrawLog(false);
  }
  // The draws of one image at (x, y).
  static std::vector<DrawRecord> DrawsOf(int image, float x, float y) {
    // The match is exact float equality on the draw's first corner, so a draw moved by any
    // fraction of a pixel is not found.
    std::vector<DrawRecord> found;
    for (const DrawRecord& r : DrawLog()) {
      if (r.image == image && r.x0 == x && r.y0 == y) found.push_back(r);
    }
    return found;
  }
  CL_PLAYER& GamePlayer() { return game_->world.player; }

  std::unique_ptr<CL_GAME> game_;
};

TEST_F(ScreenTest, TheHudPrintsEachValueInItsFormat) {
  struct Case {
    int y;
    const char* text;
  };
  CL_PLAYER& p = GamePlayer();
  // The shown high score is printed nine digits wide, zero-padded: 5 reads "000000005" on the line
  // at y 30.
  game_->highScoreShown = 5;
  p.score = 1234;
  // Lives print as a truncated integer, so 3.7 appears as "3" on the line at y 140.
  p.hitPoints = 3.7;
  p.defenseReal = 75;
  p.defenseVirtual = 100;
  p.item = 42;
  p.timeBonus = 123;
  Logged([&] { game_->DrawHud(); });
  // Each case gives the y of a line in bitmap font 1 and the exact text expected there, including
  // the two ratings' two decimals and percent sign and the five-digit item and bonus counts.
  for (const Case c :
       {Case{30, "000000005"}, Case{85, "000001234"}, Case{140, "3"}, Case{199, "75.00%"},
        Case{219, "100.00%"}, Case{280, "00042"}, Case{335, "00123"}}) {
    EXPECT_EQ(TextOnLine(1, c.y), c.text) << c.y;
  }
  // The values start at x 490, the ratings at 570; all additive.
  const auto value = DrawsOf(g_bitmapFonts.image[1], 490, 30);
  ASSERT_EQ(value.size(), 1u);
  EXPECT_EQ(value[0].blendMode, kit::gfx::kBlendAdd);
  EXPECT_EQ(DrawsOf(g_bitmapFonts.image[1], 570, 199).size(), 1u);
  // The nine info labels k = 0..8 all sit at x 485; the array gives each label's own y, picked by
  // k.
  for (int k = 0; k <= 8; ++k) {
    EXPECT_FALSE(
        DrawsOf(g_infoLabels[k], 485,
                std::array{10, 65, 120, 180, 200, 220, 260, 315, 370}[static_cast<std::size_t>(k)])
            .empty())
        << k;
  }
}

// A replay may carry any lives count: the panel shows it truncated, and one beyond int as the
// nearest int (never an undefined conversion; the sanitizer build checks it).
TEST_F(ScreenTest, LivesBeyondIntShowTheNearestInt) {
  struct Case {
    double lives;
    const char* text;
  };
  // Negative fractions truncate toward zero (-2.9 reads -2). Anything past INT_MAX or below
  // INT_MIN, however far, shows the bound itself, and NaN shows 0.
  for (const Case c :
       {Case{-2.9, "-2"}, Case{2147483647.9, "2147483647"}, Case{1e300, "2147483647"},
        Case{-2147483648.9, "-2147483648"}, Case{-1e300, "-2147483648"}, Case{std::nan(""), "0"}}) {
    GamePlayer().hitPoints = c.lives;
    Logged([&] { game_->DrawHud(); });
    EXPECT_EQ(TextOnLine(1, 140), c.text) << c.lives;
  }
}

TEST_F(ScreenTest, ARatingBelowSixtyPulsesRed) {
  struct Case {
    double rating;
    int frame;
    int green;
  };
  // v = trunc(120 sin(f π/10) + 125): 5 at frame 15, 245 at frame 5.
  for (const Case c :
       {Case{59.99, 15, 5}, Case{59.99, 5, 245}, Case{60.0, 15, 255}, Case{0.0, 15, 5}}) {
    game_->frameCounter = c.frame;
    GamePlayer().defenseReal = c.rating;
    GamePlayer().defenseVirtual = 80;
    Logged([&] { game_->DrawHud(); });
    // Only the real rating's line at y 199 pulses: red stays at 255 while green and blue both take
    // the pulse value.
    for (const DrawRecord& r : DrawLog()) {
      if (r.image != g_bitmapFonts.image[1] || r.y0 != 199) continue;
      EXPECT_EQ(r.red, 255);
      EXPECT_EQ(r.green, c.green) << c.rating << " at " << c.frame;
      EXPECT_EQ(r.blue, c.green);
    }
    // The virtual rating on the line at y 219 is 80 in every case, so it must never take the
    // pulse.
    for (const DrawRecord& r : DrawLog()) {
      if (r.image == g_bitmapFonts.image[1] && r.y0 == 219) {
        EXPECT_EQ(r.green, 255);
      }
    }
  }
}

TEST_F(ScreenTest, TheModeBannersNameThePracticeTheReplayAndTheDemo) {
  struct Case {
    std::uint16_t mode;
    int slot;
    int y;
    const char* text;
  };
  // Practice puts its banner at y 440 and playback at y 420. The demo slot changes the wording and
  // adds a return prompt at y 450, and normal play leaves both lines empty.
  for (const Case c : {Case{kGameModePractice, 0, 440, "- PRACTICE MODE -"},
                       Case{kGameModePlayback, 3, 420, "- REPLAY MODE -"},
                       Case{kGameModePlayback, kDemoReplaySlot, 420, "- DEMOPLAY MODE -"},
                       Case{kGameModePlayback, kDemoReplaySlot, 450, "PUSH KEY TO RETURN"},
                       Case{kGameModeNormal, 0, 440, ""}, Case{kGameModeNormal, 0, 420, ""}}) {
    g_gameMode = c.mode;
    g_replaySlot = c.slot;
    game_->frameCounter = 60;  // the banners' pulse: 120 sin(π/2) + 125
    Logged([&] { game_->DrawHud(); });
    EXPECT_EQ(TextOnLine(1, c.y), c.text);
    // left starts beyond the screen so the minimum lands on the leftmost glyph; empty cases find
    // no glyph and skip the centring check.
    float left = 1000;
    for (const DrawRecord& r : DrawLog()) {
      if (r.image != g_bitmapFonts.image[1] || r.y0 != c.y) continue;
      EXPECT_EQ(r.blendMode, kit::gfx::kBlendAdd);
      EXPECT_EQ(r.blendParam, 245);
      left = std::min(left, r.x0);
    }
    // Centred on x 560.
    if (*c.text != '\0') {
      // For "- REPLAY MODE -", 15 cells wide, the first glyph sits at 560 - 15 × cellWidth / 2.
      EXPECT_EQ(left, 560 - std::strlen(c.text) * g_bitmapFonts.cellWidth[1] / 2) << c.text;
    }
  }
}

TEST_F(ScreenTest, TheSwitchIndicatorShowsThroughWhenTheShipIsUnderIt) {
  struct Case {
    double x, y;
    std::uint8_t possible;
    int blendMode, blendParam;
    int icon, strip;
  };
  // The cases bracket the indicator's edges. A ship at x 340 or y 440 leaves it opaque, while x
  // 341, y 441 or further in make it alpha 130. A possible switch shows icon piece 2 with strip 1,
  // otherwise piece 3 with strip 0.
  for (const Case c : {Case{400, 450, 1, kit::gfx::kBlendAlpha, 130, 2, 1},
                       Case{340, 450, 0, kit::gfx::kBlendNone, 255, 3, 0},
                       Case{400, 440, 1, kit::gfx::kBlendNone, 255, 2, 1},
                       Case{341, 441, 0, kit::gfx::kBlendAlpha, 130, 3, 0}}) {
    GamePlayer().x = c.x;
    GamePlayer().y = c.y;
    GamePlayer().switchPossible = c.possible;
    Logged([&] { game_->DrawHud(); });
    const auto icon = DrawsOf(g_infoStatePieces[c.icon], 345, 456);
    const auto strip = DrawsOf(g_infoStatePieces[c.strip], 365, 456);
    ASSERT_EQ(icon.size(), 1u) << c.x << "," << c.y;
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_TRUE(icon[0].transparent);
    EXPECT_TRUE(strip[0].transparent);
    EXPECT_EQ(icon[0].blendMode, c.blendMode);
    EXPECT_EQ(icon[0].blendParam, c.blendParam);
  }
}

TEST_F(ScreenTest, TheBossGaugesShowHitPointsAndTimeAndNothingForAMaximumOfZero) {
  struct Case {
    double hp, hpMax;
    int time, timeMax;
    int hpBars, timeBars;
    float hpEnd, timeEnd;
  };
  CL_BOSS& boss = game_->world.boss;
  boss.active = 1;
  // Both gauges start at x 55 and span 415 pixels. 50 of 100 ends at 55 + 207.5, 300 of 1200 at 55
  // + 103.75, and 30 of 60 again at 55 + 207.5. A maximum of zero draws no bar for that gauge.
  for (const Case c :
       {Case{50, 100, 300, 1200, 1, 1, 55 + 207.5f, 55 + 103.75f},
        Case{50, 100, 0, 0, 1, 0, 55 + 207.5f, 0}, Case{0, 0, 30, 60, 0, 1, 0, 55 + 207.5f}}) {
    boss.hitPoints = c.hp;
    boss.hitPointsMax = c.hpMax;
    boss.timeLeft = c.time;
    boss.timeMax = c.timeMax;
    Logged([&] { game_->DrawHud(); });
    int hpBars = 0;
    int timeBars = 0;
    for (const DrawRecord& r : DrawLog()) {
      if (r.image != g_meterGraph || r.op != DrawOp::Stretched) continue;
      // Every stretched meter draw must have a finite right edge, including the cases whose
      // maximum is zero.
      EXPECT_TRUE(std::isfinite(r.x1));
      if (r.y0 == 9) {
        ++hpBars;
        EXPECT_EQ(r.x1, std::trunc(c.hpEnd));
        EXPECT_EQ(r.green, 100);
      }
      if (r.y0 == 25) {
        ++timeBars;
        EXPECT_EQ(r.x1, std::trunc(c.timeEnd));
        EXPECT_EQ(r.green, 255);
      }
    }
    EXPECT_EQ(hpBars, c.hpBars);
    EXPECT_EQ(timeBars, c.timeBars);
    // Both boss labels are drawn whenever the boss is active, even when one of its bars is not.
    EXPECT_EQ(DrawsOf(g_infoBossLabels[0], 10, 4).size(), 1u);
    EXPECT_EQ(DrawsOf(g_infoBossLabels[1], 10, 20).size(), 1u);
  }
  boss.active = 0;
  Logged([&] { game_->DrawHud(); });
  EXPECT_TRUE(DrawsOf(g_infoBossLabels[0], 10, 4).empty());
}

TEST_F(ScreenTest, TheBannerHoldsTheShipBackAndFadesTheTitleInAndOut) {
  struct Case {
    int frame;
    int titleOpacity;
    bool holdsShip;
  };
  CL_PLAYER& p = GamePlayer();
  // Frames 0 to 149 hold the ship; from 150 on it is left alone. The title stays invisible until
  // 170, reaches 20 at 171 and full 255 by 183, holds through 210 and has faded to 8 at 239.
  for (const Case c :
       {Case{0, 0, true}, Case{149, 0, true}, Case{150, 0, false}, Case{170, 0, false},
        Case{171, 20, false}, Case{183, 255, false}, Case{210, 255, false}, Case{239, 8, false}}) {
    game_->frameCounter = c.frame;
    // These three fields are reset every case because a holding frame overwrites them: state
    // becomes kPlayerHit, the counter 0 and baseY 400.
    p.state = kPlayerPlaying;
    p.frameCounter = 7;
    p.baseY = 300;
    // Clearing the requests lets the check below see only this call's sound; SE_SG is requested on
    // frame 0 alone.
    for (SE_SLOT& slot : g_seTable) slot.request = 0;
    Logged([&] { game_->DrawStageBanner(); });
    const auto title = DrawsOf(g_stageTitles[0][0], 320, 237);
    ASSERT_EQ(title.size(), 1u) << c.frame;
    EXPECT_EQ(title[0].blendParam, c.titleOpacity) << c.frame;
    EXPECT_EQ(p.state, c.holdsShip ? kPlayerHit : kPlayerPlaying) << c.frame;
    EXPECT_EQ(p.frameCounter, c.holdsShip ? 0 : 7);
    EXPECT_EQ(p.baseY, c.holdsShip ? 400 : 300);
    EXPECT_EQ(SoundRequested(SE_SG), c.frame == 0);
  }
  // From frame 240 the banner draws nothing at all.
  game_->frameCounter = 240;
  Logged([&] { game_->DrawStageBanner(); });
  EXPECT_TRUE(DrawLog().empty());
}

TEST_F(ScreenTest, TheResultScreenShowsItsLinesAndTheVerdict) {
  struct Case {
    double real, virt;
    int stage;
    const char* verdict;
    int verdictFont;
    const char* extend;
  };
  // Either rating below 60 fails the mission. Stage 0 at 75 and 92.5 extends by 2, and stage 1 at
  // 100 and 100 by 5. A failure at stage 0 still prints "NO EXTEND", while stage 3 leaves the
  // extend line empty whether it fails or completes.
  for (const Case c : {Case{60.0, 59.99, 0, "MISSION FAILED", 3, "NO EXTEND"},
                       Case{75.0, 92.5, 0, "MISSION COMPLETE", 2, "EXTEND LIFE +2"},
                       Case{100.0, 100.0, 1, "MISSION COMPLETE", 2, "EXTEND LIFE +5"},
                       Case{75.0, 92.5, 3, "MISSION COMPLETE", 2, ""},
                       Case{59.99, 90.0, 3, "MISSION FAILED", 3, ""}}) {
    SCOPED_TRACE(c.verdict);
    // Each case starts from a fresh game; the SetUp after the loop leaves a game for the fixture's
    // own TearDown to reset.
    SetUp();
    CL_PLAYER& p = GamePlayer();
    p.defenseReal = c.real;
    p.defenseVirtual = c.virt;
    p.timeBonus = 1000;
    p.item = 200;
    game_->stageIndex = c.stage;
    while (game_->resultStep < 7) game_->UpdateResult();
    Logged([&] { game_->UpdateResult(); });
    EXPECT_EQ(TextOnLine(3, 25), "RESULT");
    EXPECT_EQ(TextOnLine(3, 90) + "|" + TextOnLine(2, 90), "TIME BONUS|1000");
    EXPECT_EQ(TextOnLine(3, 135) + "|" + TextOnLine(2, 135), "ITEM|200");
    // The real rating uses the format "%3.2lf%%", so 92.5 would read "92.50%".
    EXPECT_EQ(TextOnLine(2, 180), [&] {
      char text[32];
      std::snprintf(text, sizeof text, "%3.2lf%%", c.real);
      return std::string(text);
    }());
    EXPECT_EQ(TextOnLine(3, 270), "TOTAL POINT");
    EXPECT_EQ(TextOnLine(2, 270), std::to_string(CL_GAME::TotalPoint(1000, 200, c.real, c.virt)));
    EXPECT_EQ(TextOnLine(c.verdictFont, 345), c.verdict);
    EXPECT_EQ(TextOnLine(c.verdictFont, 400), c.extend);
    TearDown();
  }
  SetUp();
}

TEST_F(ScreenTest, TheResultDimsOverItsFirst120Frames) {
  struct Case {
    int step, frame, opacity;
  };
  // The cases fit 155 × frame / 120, truncated, during step 0: frame 60 gives 77.5, shown as 77,
  // and 119 gives 153. From frame 120, and at any later step, the opacity holds at 155.
  for (const Case c :
       {Case{0, 0, 0}, Case{0, 60, 77}, Case{0, 119, 153}, Case{0, 120, 155}, Case{3, 5, 155}}) {
    game_->resultStep = c.step;
    game_->resultFrame = c.frame;
    Logged([&] { game_->UpdateResult(); });
    ASSERT_FALSE(DrawLog().empty());
    // The dimming box has to be the first thing drawn by the call, under every line of the result.
    const DrawRecord& box = DrawLog().front();
    EXPECT_EQ(box.op, DrawOp::Box);
    EXPECT_EQ(box.blendParam, c.opacity) << c.frame;
  }
}

}  // namespace
}  // namespace game_test
