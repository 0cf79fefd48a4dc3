// The menus over a running game: pause, continue, game over, game clear, the replay question and
// the slot chooser, with a stand-in game behind them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <typeinfo>
#include <vector>

#include "front/ingame/ingame_menus.h"
#include "front/title/title_screens.h"
#include "kit/audio.h"
#include "kit/audio/device.h"
#include "kit/audio/mixer.h"
#include "kit/base/random.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"
#include "shell/saved/score.h"
#include "shell/sound/sound.h"
#include "tests/front/menu_fixture.h"
#include "tests/kit_media/fixtures/wav_builder.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace front_test {
namespace {

class InGameMenuTest : public MenuTest {
 protected:
  // Group 0: a plain scene standing for the title; group 1: a stand-in game, then the menu over
  // it with the opener's fades.
  void OpenOverGame(std::unique_ptr<CL_SEQUENCE_DATA1> menu, int fadeIn, int fadeOut) {
    Open(std::make_unique<CL_SEQUENCE_DATA1>());
    ChangeScene(std::make_unique<StandInGame>(), 0, 0, 1);
    // The group change lands only after some steps. The bound of 100 turns a change that never
    // lands into the assertion below instead of an endless loop.
    for (int i = 0; i < 100 && g_sceneStack.groupIndex != 1; ++i) Step();
    ASSERT_EQ(g_sceneStack.groupIndex, 1);
    StandInGame::made = 0;
    // Unlike the change above, which moved to group 1, this one passes 0. The menu stays in group
    // 1 above the game, so closing the menu shows the game again.
    ChangeScene(std::move(menu), fadeIn, fadeOut, 0);
  }
  // Steps until the game's group has closed (the title's group is current), at most n steps.
  bool StepUntilBackOnTitle(int n = 400) {
    // The check comes before each step, so a group already closed returns true with no step taken.
    for (int i = 0; i < n; ++i) {
      if (g_sceneStack.groupIndex == 0) return true;
      Step();
    }
    // Checked once more after the last step, so a close on the n-th step still counts.
    return g_sceneStack.groupIndex == 0;
  }
  bool OnGame() { return Current<StandInGame>() != nullptr; }
};

TEST_F(InGameMenuTest, PauseIgnoresLoginAndStopAndGameStartResumesTheGame) {
  ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_STOP>(), 0, 1));
  CL_MENU_STOP* pause = Current<CL_MENU_STOP>();
  ASSERT_NE(pause, nullptr);
  // The four items sit 50 apart: 165, 215, 265 and 315.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(pause->own[k]->baseY, 165 + 50 * k);
  StepUntilReady();
  Step({{VB_LOGIN, 1}});
  Step({{VB_STOP, 1}});
  // Neither login nor stop closes or replaces the pause menu: the same object is still on top.
  EXPECT_EQ(Current<CL_MENU_STOP>(), pause);
  // Shot on the first item with the cursor unmoved: GAMESTART.
  Step({{VB_SHOT, 1}});
  EXPECT_TRUE(Requested(SE_SELECT_ENTER));
  EXPECT_TRUE(OnGame());
}

TEST_F(InGameMenuTest, PauseResetStartsTheSameKindOfGameInANewGroup) {
  // Mode and start stage are set before the reset, so the checks at the end show the new game
  // keeps them rather than falling back to defaults.
  g_gameMode = kGameModePractice;
  g_startStage = 2;
  ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_STOP>(), 0, 1));
  StepUntilReady();
  Press(VB_DOWN);
  Step({{VB_SHOT, 1}});
  EXPECT_EQ(StandInGame::made, 1);
  // The reset runs behind a blocking fade: 30 frames in, then 60 held.
  EXPECT_EQ(g_screenFade.blocking, 1);
  EXPECT_EQ(g_screenFade.fadeInEnd - g_screenFade.start, 30);
  EXPECT_EQ(g_screenFade.holdEnd - g_screenFade.fadeInEnd, 60);
  Steps(5);
  EXPECT_EQ(g_sceneStack.groupIndex, 1);
  EXPECT_TRUE(OnGame());
  // Scene index 0 means the menu is gone and the new game is the only scene in group 1.
  EXPECT_EQ(g_sceneStack.sceneIndex, 0) << "the new game alone in its group";
  EXPECT_EQ(Current<StandInGame>()->fadeIn, 0);
  EXPECT_EQ(Current<StandInGame>()->fadeOut, 0);
  EXPECT_EQ(g_gameMode, kGameModePractice);
  EXPECT_EQ(g_startStage, 2);
}

TEST_F(InGameMenuTest, PauseKeyConfigOpensOverTheGameAndExitClosesTheGame) {
  ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_STOP>(), 0, 1));
  StepUntilReady();
  Press(VB_DOWN);
  // Two downs from the first item reach the third, the key setup screen, which opens with a
  // 30-frame fade-in and no fade-out.
  Press(VB_DOWN);
  Step({{VB_SHOT, 1}});
  CL_TITLE_KEY* keys = Current<CL_TITLE_KEY>();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->fadeIn, 30);
  EXPECT_EQ(keys->fadeOut, 0);

  // The stack is cleared so the second half starts from a fresh title, game and pause menu.
  g_sceneStack.Clear();
  ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_STOP>(), 0, 1));
  StepUntilReady();
  Press(VB_UP);  // wraps to EXIT
  Step({{VB_SHOT, 1}});
  EXPECT_EQ(g_screenFade.blocking, 1);
  EXPECT_TRUE(StepUntilBackOnTitle());
  // Exit starts no new game, unlike the reset test, where made reaches 1.
  EXPECT_EQ(StandInGame::made, 0);
}

TEST_F(InGameMenuTest, ContinueShowsTheCreditsLeftAndGivesTenLives) {
  // With 0 continues used the menu must show 2, and with 1 it must show 1.
  for (int used : {0, 1}) {
    SCOPED_TRACE(used);
    g_sceneStack.Clear();
    game_.continuesUsed = used;
    game_.lives = 0;
    ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_CONT>(), 0, 0));
    // Draws from opening the menu are discarded, so only the next step's draws are read.
    TakeDrawLog();
    Step();
    // The last glyph drawn in font 3 is the credit digit.
    int digit = -1;
    for (const kit::gfx::DrawRecord& r : TakeDrawLog()) {
      if (r.op == kit::gfx::DrawOp::Region && r.image == g_bitmapFonts.image[3]) {
        // The glyph's cell index along the font image: a glyph cut at two cell widths reads 2.
        digit = r.srcX / g_bitmapFonts.cellWidth[3];
      }
    }
    EXPECT_EQ(digit, 2 - used) << "CREDIT:" << 2 - used;
    StepUntilReady();
    Step({{VB_LOGIN, 1}});
    // Login is not a cancel here: the continue menu stays on top.
    EXPECT_NE(Current<CL_MENU_CONT>(), nullptr) << "no cancel";
    Step({{VB_SHOT, 1}});
    EXPECT_TRUE(OnGame());
    // Continuing sets lives to 10 whatever they were (0 here) and spends one continue.
    EXPECT_EQ(game_.lives, 10);
    EXPECT_EQ(game_.continuesUsed, used + 1);
  }
}

// The stage music as a track of the kit's mixer, played long enough that a restart shows.
class StageMusic {
 public:
  // Three seconds of silent 16-bit samples are written as a WAV in a temporary directory. It is
  // loaded and put in track slot 3, so PlayBgm(3) plays it through the real mixer.
  StageMusic() {
    std::vector<std::int16_t> silence(3 * kRate);
    vxo::test::WriteFileBytes(
        dir_.File("stage.wav"),
        kit_media_test::BuildWav({kit_media_test::FormatChunk(1, kRate, 16),
                                  kit_media_test::DataChunk(kit_media_test::Samples16(silence))}));
    sound_ = kit::audio::LoadSound(dir_.File("stage.wav").c_str(), 1);
    g_bgmState.tracks[kTrack] = sound_;
  }
  // The slot goes back to -1 so later tests find no track there.
  ~StageMusic() { g_bgmState.tracks[kTrack] = -1; }
  int Sound() const { return sound_; }
  std::int64_t Position() const {
    // Frames played so far by the mixer for this sound; kRate frames make one second.
    return kit::audio::internal::ActiveMixer()->PositionFrames(sound_);
  }
  // Starts the track and waits (in real time: the mixer plays against the clock) until it has
  // played a second.
  ::testing::AssertionResult PlayASecond() {
    PlayBgm(kTrack);
    // Up to 1000 waits of 10 ms, about ten seconds, before reporting that the mixer never played.
    for (int i = 0; i < 1000 && Position() < kRate; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (Position() < kRate) return ::testing::AssertionFailure() << "the mixer never played";
    return ::testing::AssertionSuccess();
  }

 private:
  static constexpr int kRate = 44100;
  static constexpr int kTrack = 3;
  vxo::test::TempDir dir_;
  int sound_ = -1;
};

TEST_F(InGameMenuTest, PauseAndContinueStopTheMusicAndOnlyAReturnToPlayResumesItWhereItStopped) {
  struct Case {
    const char* what;
    bool pause;     // the pause menu, else the continue menu
    int upPresses;  // from the first item
    bool resumes;
  };
  // In both menus one up from the first item wraps to the last, EXIT; no presses leaves the cursor
  // on the item that returns to play.
  const Case cases[] = {
      {"pause, GAMESTART", true, 0, true},
      {"pause, EXIT", true, 1, false},
      {"continue, CONTINUE", false, 0, true},
      {"continue, EXIT", false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_sceneStack.Clear();
    ResetBgmState();
    StageMusic music;
    ASSERT_GE(music.Sound(), 0);
    ASSERT_TRUE(music.PlayASecond());
    if (c.pause) {
      ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_STOP>(), 0, 1));
    } else {
      ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_CONT>(), 0, 0));
    }
    EXPECT_FALSE(g_bgmState.playing) << "the menu stops the music";
    EXPECT_FALSE(kit::audio::IsPlaying(music.Sound()));
    // Read after the menu stopped the track, at least one second in, so a restart from zero would
    // read below this.
    const std::int64_t stoppedAt = music.Position();
    StepUntilReady();
    for (int i = 0; i < c.upPresses; ++i) Press(VB_UP);
    Step({{VB_SHOT, 1}});
    EXPECT_EQ(g_bgmState.playing, c.resumes);
    EXPECT_EQ(kit::audio::IsPlaying(music.Sound()), c.resumes);
    if (c.resumes) {
      EXPECT_GE(music.Position(), stoppedAt) << "resumed where it stopped, not from its start";
      // Track 3 is the slot StageMusic fills.
      EXPECT_EQ(g_bgmState.current, 3);
    }
    // The stack is cleared and the music stopped before this case's StageMusic leaves scope and
    // frees its slot.
    g_sceneStack.Clear();
    StopBgm();
  }
}

TEST_F(InGameMenuTest, ContinueExitLeadsToGameOver) {
  ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_CONT>(), 0, 0));
  CL_MENU_CONT* menu = Current<CL_MENU_CONT>();
  ASSERT_NE(menu, nullptr);
  // One array of two items: CONTINUE, then EXIT.
  EXPECT_EQ(menu->grid.arrayCount, 1);
  EXPECT_EQ(menu->grid.itemsPerArray, 2);
  StepUntilReady();
  Press(VB_DOWN);
  Step({{VB_SHOT, 1}});
  CL_MENU_GAMEOVER* over = Current<CL_MENU_GAMEOVER>();
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->fadeIn, 120);
  EXPECT_EQ(over->fadeOut, 180) << "set by the game-over screen itself";
  // The change to game over runs behind a blocking fade: 30 frames in, 30 held, none out.
  EXPECT_EQ(g_screenFade.blocking, 1);
  EXPECT_EQ(g_screenFade.fadeInEnd - g_screenFade.start, 30);
  EXPECT_EQ(g_screenFade.holdEnd - g_screenFade.fadeInEnd, 30);
  EXPECT_EQ(g_screenFade.end - g_screenFade.holdEnd, 0);
  // Choosing EXIT spends no continue.
  EXPECT_EQ(game_.continuesUsed, 0);
}

TEST_F(InGameMenuTest, GameOverRecordsTheResultThenAsksOrClosesTheGame) {
  struct Case {
    const char* what;
    int stageIndex, score, continuesUsed, highestBefore;
    int highestAfter;
    bool entersTopTen, fileWritten, asks;
  };
  // The stage written is stageIndex - 1, so stage 3 (index 2) raises the highest stage from 0 to
  // 1. Only the run with a continue is not asked about and returns to the title.
  const Case cases[] = {
      {"a top score in stage 2", 1, 5000, 0, 0, 0, true, true, true},
      {"a low score in stage 3 after a continue: the raised stage is saved", 2, 10, 1, 0, 1, false,
       true, false},
      {"a low score in stage 1: nothing to save", 0, 10, 0, 0, 0, false, false, true},
      {"a low score below the highest stage", 1, 10, 0, 2, 2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_sceneStack.Clear();
    InitScoreTable();
    // Removed so the file check reflects only this case's save.
    std::filesystem::remove(kScoreFileName);
    g_scoreTable.player.stage = c.highestBefore;
    game_.stageIndex = c.stageIndex;
    game_.score = c.score;
    game_.continuesUsed = c.continuesUsed;
    game_.replay = REPLAY_DATA{};
    // A known frame count, expected to land in the current stage's frameCount once the result is
    // recorded.
    game_.replay.frameIndex = 777;
    ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_GAMEOVER>(), 120, 120));
    int gameOverSounds = 0;
    // Ready at the end of its 120th tick: the next one records.
    for (int i = 0; i < 120; ++i) {
      Step();
      if (Requested(SE_GAMEOVER)) ++gameOverSounds;
    }
    // The game-over sound is asked for exactly once during the 120-tick fade-in.
    EXPECT_EQ(gameOverSounds, 1);
    EXPECT_EQ(g_scoreTable.player.stage, c.highestBefore) << "nothing before the fade-in ends";
    Step();
    EXPECT_EQ(g_scoreTable.player.stage, c.highestAfter);
    EXPECT_EQ(g_scoreTable.current.stage, c.stageIndex - 1);
    EXPECT_EQ(g_scoreTable.current.score, c.score);
    // A score entering the table takes first place here, since InitScoreTable leaves no higher
    // score.
    EXPECT_EQ(g_scoreTable.top[0].score == c.score, c.entersTopTen);
    EXPECT_EQ(std::filesystem::exists(kScoreFileName), c.fileWritten);
    if (c.fileWritten) {
      const score_record::FileBytes expected = score_record::EncodeScoreFile(g_scoreTable);
      EXPECT_EQ(vxo::test::ReadFileBytes(kScoreFileName),
                std::vector<std::uint8_t>(expected.begin(), expected.end()));
    }
    EXPECT_EQ(game_.replay.stages[c.stageIndex].frameCount, 777);
    CL_MENU_REPLAY* question = Current<CL_MENU_REPLAY>();
    if (c.asks) {
      ASSERT_NE(question, nullptr);
      EXPECT_EQ(question->fadeIn, 180);
      EXPECT_EQ(question->fadeOut, 1);
    } else {
      EXPECT_EQ(question, nullptr);
      EXPECT_TRUE(StepUntilBackOnTitle());
    }
  }
}

TEST_F(InGameMenuTest, GameClearLocksItsLettersInTurnAndRecordsOnFrameTwoForty) {
  game_.stageIndex = 4;
  game_.score = 99999;
  game_.replay.frameIndex = 321;
  g_scoreTable.player.stage = 1;
  ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_GAMECLEAR>(), 120, 120));
  std::vector<int> clearFrames, brightFrames;
  for (int f = 0; f < 240; ++f) {
    Step();
    if (f == 0) {
      // The final fade is set on the first frame: held 360 frames, with a floor of 60 and no fall.
      EXPECT_EQ(g_finalFade.holdFrames, 360);
      EXPECT_EQ(g_finalFade.minOpacity, 60);
      EXPECT_EQ(g_finalFade.fallFrames, 0);
    }
    if (Requested(SE_GAMECLEAR)) clearFrames.push_back(f);
    if (Requested(SE_CLEAR_BRIGHT)) brightFrames.push_back(f);
  }
  // One letter locks every 7 frames from frame 60: 60 + 7k for k = 0..8, nine letters. The bright
  // sound follows 7 frames after the last.
  EXPECT_EQ(clearFrames, (std::vector<int>{60, 67, 74, 81, 88, 95, 102, 109, 116}));
  EXPECT_EQ(brightFrames, std::vector<int>{123});
  EXPECT_EQ(g_scoreTable.player.stage, 1) << "not yet";
  Step();  // frame 240
  // Stage index 4 records stage 3, which raises the highest stage from 1.
  EXPECT_EQ(g_scoreTable.player.stage, 3);
  EXPECT_EQ(g_scoreTable.top[0].score, 99999);
  EXPECT_EQ(g_scoreTable.top[0].stage, 3);
  EXPECT_EQ(game_.replay.stages[3].frameCount, 321);
  CL_MENU_REPLAY* question = Current<CL_MENU_REPLAY>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->fadeIn, 120);
}

TEST_F(InGameMenuTest, GameClearsRainDrawsFromTheKitGeneratorAndReseedsItFromTheStandardOne) {
  // One frame: two jitter draws, two per rain cell, one per unlocked title letter, then the
  // reseed from the standard generator, then the title's draws.
  kit::rng::SeedGame(5);
  kit::rng::SeedStd(11);
  ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_GAMECLEAR>(), 120, 120));
  // Both generators are seeded again after opening, so the one checked frame starts from a known
  // state whatever the opening drew.
  kit::rng::SeedGame(5);
  kit::rng::SeedStd(11);
  Step();
  kit::rng::Mt19937 expected(5);
  kit::rng::StdRand std11;
  std11.Seed(11);
  // 602 draws: the two jitters, then a letter and a font for each of the 300 rain cells.
  for (int i = 0; i < 2 + 2 * 15 * 20; ++i) expected.Next();
  // The kit generator is reseeded from the standard one's next value taken modulo 1000. After that
  // come ten draws for the title letters, none locked yet on this first frame.
  expected.Seed(static_cast<std::uint32_t>(std11.Next() % 1000));
  for (int i = 0; i < 10; ++i) expected.Next();
  EXPECT_EQ(kit::rng::GameGenerator().StateHash(), expected.StateHash());
  EXPECT_EQ(kit::rng::StdGenerator().State(), std11.State());
}

// The rain: 15 rows of 20 letters, 32 pixels apart, jittered together by draw(7) - 3 (-3..4)
// across and down, each letter and its font drawn in turn from the kit's generator, each row
// brighter than the one below by half a step, the steps wrapping every 60 frames; then the ten
// letters of the title in font 3. Every glyph is added to the picture.
TEST_F(InGameMenuTest, GameClearsRainIsFifteenRowsOfTwentyLettersAndTheTitle) {
  ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_GAMECLEAR>(), 120, 120));
  CL_MENU_GAMECLEAR* clear = Current<CL_MENU_GAMECLEAR>();
  ASSERT_NE(clear, nullptr);
  // Every frame from its own seed; the whole rain is checked on frames 0 and 40.
  for (int frame = 0; frame <= 40; ++frame) {
    SCOPED_TRACE(frame);
    ASSERT_EQ(clear->frameCounter, frame);
    // A new seed before each frame makes its draws independent of earlier frames, so each frame
    // can be predicted alone.
    const std::uint32_t seed = 7u + static_cast<std::uint32_t>(frame);
    kit::rng::SeedGame(seed);
    kit::rng::Mt19937 expected(seed);
    TakeDrawLog();
    Step();
    const std::vector<Glyph> glyphs = Glyphs(TakeDrawLog());
    // 310 glyphs: 300 rain letters, then the ten title letters.
    ASSERT_EQ(glyphs.size(), 15u * 20u + 10u);
    const int x0 = static_cast<int>(expected.Draw(7)) - 3;
    const int y0 = static_cast<int>(expected.Draw(7)) - 3;
    ASSERT_EQ(glyphs[0].y, y0);
    ASSERT_EQ(glyphs[0].x, x0 - g_bitmapFonts.cellWidth[glyphs[0].font] / 2);
    // Every frame checks the jitter on the first glyph; only frames 0 and 40 check the full rain.
    if (frame != 0 && frame != 40) continue;
    for (int r = 0; r < 15; ++r) {
      for (int c = 0; c < 20; ++c) {
        const Glyph& g = glyphs[static_cast<std::size_t>(20 * r + c)];
        const char letter = g_bitmapFonts.chars[expected.Draw(35)];
        const int font = static_cast<int>(expected.Draw(3));
        ASSERT_EQ(g.c, letter) << r << " " << c;
        ASSERT_EQ(g.font, font) << r << " " << c;
        // Centred on its place: the left edge half a cell of its font to the left.
        ASSERT_EQ(g.x, x0 + 32 * c - g_bitmapFonts.cellWidth[font] / 2) << r << " " << c;
        ASSERT_EQ(g.y, y0 + 32 * r) << r << " " << c;
        ASSERT_EQ(g.blendMode, kit::gfx::kBlendAdd);
        // Frame 0, row 0 gives 25 * 0.5 + 90 = 102.5, stored as 102. Frame 40, row 0 wraps: 65 %
        // 60 = 5, giving 92.
        ASSERT_EQ(g.blendParam, static_cast<int>(((frame - r + 25) % 60) * 0.5 + 90)) << r;
      }
    }
    // Glyphs 300 onward are the title: font 3, at y 220.
    for (std::size_t i = 300; i < glyphs.size(); ++i) {
      EXPECT_EQ(glyphs[i].font, 3);
      EXPECT_EQ(glyphs[i].y, 220);
      EXPECT_EQ(glyphs[i].blendMode, kit::gfx::kBlendAdd);
    }
  }
}

TEST_F(InGameMenuTest, TheQuestionsNoClosesTheGameWithoutSaving) {
  ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_REPLAY>(), 180, 1));
  CL_MENU_REPLAY* question = Current<CL_MENU_REPLAY>();
  // The question stays invisible until ready and is fully shown on the step after.
  EXPECT_EQ(question->own[0]->alpha, 0);
  EXPECT_EQ(question->own[1]->baseY, 290);
  StepUntilReady();
  Step();
  EXPECT_EQ(question->own[0]->alpha, 255);
  Step({{VB_LOGIN, 1}});
  EXPECT_EQ(Current<CL_MENU_REPLAY>(), question) << "no cancel";
  // One down moves to NO, the second item.
  Press(VB_DOWN);
  Step({{VB_SHOT, 1}});
  EXPECT_TRUE(StepUntilBackOnTitle());
  // No replay directory was made, so nothing was written.
  EXPECT_FALSE(std::filesystem::exists("replay"));
}

TEST_F(InGameMenuTest, YesOpensTheChooserWhichSavesIntoAnySlotOrReturnsOnLogin) {
  game_.replay = REPLAY_DATA{};
  game_.replay.stages[0].input = {1, 0, 4, 4};
  game_.replay.stages[0].frameCount = 4;
  game_.replay.stages[1].input = {8};
  game_.replay.stages[1].frameCount = 1;
  // The score entry and the two stages' inputs are what the saved file must encode.
  FillScoreEntry(g_scoreTable, 4242, 0);
  // Slot 3 holds an old replay, overwritten without a question.
  std::filesystem::create_directories("replay");
  vxo::test::WriteFileBytes(ReplayFilePath(3), replay_record::Encode(SCORE_ENTRY{}, REPLAY_DATA{}));

  ASSERT_NO_FATAL_FAILURE(OpenOverGame(std::make_unique<CL_MENU_REPLAY>(), 180, 1));
  StepUntilReady();
  Step({{VB_SHOT, 1}});
  CL_MENU_REPLAYSAVE* chooser = Current<CL_MENU_REPLAYSAVE>();
  ASSERT_NE(chooser, nullptr);
  // No slot is locked, not even slot 3 with its old replay.
  for (const CL_SELECT_PART& cell : chooser->grid.cells) EXPECT_EQ(cell.locked, 0);
  StepUntilReady();
  Step({{VB_LOGIN, 1}});
  // Login leaves the chooser and returns to the question rather than closing the game.
  EXPECT_NE(Current<CL_MENU_REPLAY>(), nullptr) << "back to the question";

  Steps(3);
  Step({{VB_SHOT, 1}});
  ASSERT_NE(Current<CL_MENU_REPLAYSAVE>(), nullptr);
  StepUntilReady();
  // Three downs from slot 0 reach slot 3, the one holding the old replay.
  for (int i = 0; i < 3; ++i) Press(VB_DOWN);
  Step({{VB_SHOT, 1}});
  EXPECT_EQ(g_screenFade.blocking, 1);
  const std::vector<std::uint8_t> expected =
      replay_record::Encode(g_scoreTable.current, game_.replay);
  // The slot now holds exactly the current entry and replay, replacing the old file.
  EXPECT_EQ(vxo::test::ReadFileBytes(ReplayFilePath(3)), expected);
  EXPECT_TRUE(StepUntilBackOnTitle());
}

}  // namespace
}  // namespace front_test

namespace front_test {
namespace {

TEST(FadeBoxOpacity, LiftsWithTheRevealAndFallsWithTheCover) {
  struct Case {
    int reveal, fadeIn, cover, fadeOut, opacity;
  };
  // Reveal and cover count frames into the fade-in and fade-out. The opacity falls from 255 as
  // reveal nears fadeIn: 60 of 120 takes off 127.5. A cover of 90 of 180 brings it back up to 127.
  const Case cases[] = {
      {0, 120, -1, 180, 253},    // 255 - 0 - 1.42
      {60, 120, -1, 180, 126},   // 255 - 127.5 - 1.42
      {120, 120, -1, 180, -1},   // shown: the blend setting clamps it to 0
      {120, 120, 90, 180, 127},  // halfway back into black
      {0, 0, 0, 0, 0},           // no fade-in: shown at once; no fade-out: never covered
      {120, 120, 7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.reveal << "/" << c.fadeIn << " " << c.cover << "/" << c.fadeOut);
    EXPECT_EQ(FadeBoxOpacity(c.reveal, c.fadeIn, c.cover, c.fadeOut), c.opacity);
  }
}

}  // namespace
}  // namespace front_test
