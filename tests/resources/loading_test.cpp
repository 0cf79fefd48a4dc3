// The start-up loading against recording stand-ins of the kit: every rectangle it cuts from its
// images and sheets, the animation sets the type tables build, and the music tracks Bgm.csv loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/audio.h"
#include "shell/loop/global_objects.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"
#include "shell/tables/resource_handles.h"
#include "shell/tables/resources.h"
#include "tests/resources/fake_loading.h"
#include "tests/resources/fake_media.h"

namespace {

using fake_loading::Cut;
using fake_loading::Loading;
using fake_media::AudioCall;
using fake_media::Media;
using ::testing::ElementsAreArray;

// Tests of what the start-up loading asks of the kit, compared through the recorded calls.
class Loading_ : public ::testing::Test {
 protected:
  // Both recorders are cleared before the tables, animation sets and music state are rebuilt, so
  // nothing loaded or recorded by an earlier test carries over.
  void SetUp() override {
    fake_loading::Reset();
    fake_media::Reset();
    ConstructDataTables();
    ResetAnimSets();
    ResetBgmState();
  }
  // The empty default makes a file that exists and reads as zero bytes, enough where only its
  // presence matters.
  static void File(const std::string& path, const std::string& contents = "") {
    Loading().files[path] = contents;
  }
  // One number per line, e.g. Lines(3, 1000, 10) gives "1000\n1010\n1020\n".
  static std::string Lines(int rows, int first, int step) {
    std::string text;
    for (int r = 0; r < rows; ++r) text += std::to_string(first + r * step) + "\n";
    return text;
  }
};

// Cells of one sheet row: n cells of w x h from x 0 at row y.
void AddRow(std::vector<Cut>* cuts, const char* parent, int y, int w, int h, int n) {
  // E.g. AddRow(&v, "p", 16, 8, 8, 2) appends (p, 0, 16, 8, 8) and (p, 8, 16, 8, 8).
  for (int i = 0; i < n; ++i) cuts->push_back({parent, i * w, y, w, h});
}

TEST_F(Loading_, CutsEveryRectangleFromItsImageAndSheetRowsRunDownByTwiceTheirHeight) {
  // Two rows fill music places 0 and 1, which the sounds below map to 500 and 501.
  File("data/csv/Bgm.csv", "0\n2500\n");
  Media().sounds["data/bgm/0.ogg"] = 500;
  Media().sounds["data/bgm/1.ogg"] = 501;
  // Row 0 is cut from a sheet; rows 1-4 are numbered files.
  File("data/csv/boss.csv",
       "40,32,3,2,0,10\n0,0,4,0,1,30\n0,0,4,0,1,30\n0,0,4,0,1,30\n0,0,4,0,1,30\n");
  // Rows of different heights: each row's sets start below the two cell rows of the one before.
  File("data/csv/Enemy.csv", "16,16,2,3,0,5\n24,32,2,2,1,8\n8,8,1,1,0,2\n");
  File("data/csv/Bullet.csv", "8,8,2,0,3,0\n16,12,3,1,5,1\n");
  // Frame files for the numbered bosses: animation_frame for bosses 1 and 4, animation 0 with a
  // three-digit frame for 2 and 3.
  for (int a = 0; a <= 4; ++a) {
    for (int f = 0; f < 2; ++f) {
      File("data/img/boss/1/" + std::to_string(a) + "_" + std::to_string(f) + ".png");
      File("data/img/boss/4/" + std::to_string(a) + "_" + std::to_string(f) + ".png");
    }
  }
  for (int f = 0; f < 3; ++f) {
    File("data/img/boss/2/0_00" + std::to_string(f) + ".png");
    File("data/img/boss/3/0_00" + std::to_string(f) + ".png");
  }

  // Every MakeSubImage call the loading makes lands in Loading().cuts in call order.
  LoadResources();

  // ElementsAreArray checks order as well as contents, so changing the order of the loading's cuts
  // fails this list.
  std::vector<Cut> expected = {
      {"data/img/back/ef.png", 0, 0, 16, 64},   {"data/img/back/ef.png", 16, 0, 23, 49},
      {"data/img/back/ef.png", 39, 0, 23, 49},  {"data/img/login.png", 0, 0, 320, 64},
      {"data/img/login.png", 0, 64, 320, 64},   {"data/img/telop0.png", 0, 0, 354, 64},
      {"data/img/telop0.png", 0, 66, 354, 64},  {"data/img/telop0.png", 0, 144, 354, 64},
      {"data/img/telop0.png", 0, 210, 354, 64}, {"data/img/telop0.png", 0, 288, 354, 64},
      {"data/img/telop0.png", 0, 354, 354, 64}, {"data/img/telop0.png", 0, 432, 354, 64},
      {"data/img/telop0.png", 0, 498, 354, 64},
  };
  // Label k sits at y 14k, so label 9 is at 126.
  for (int k = 0; k < 10; ++k) expected.push_back({"data/img/info/info.png", 0, 14 * k, 105, 14});
  const std::vector<Cut> rest = {
      {"data/img/info/boss.png", 0, 0, 42, 14},    {"data/img/info/boss.png", 0, 14, 42, 14},
      {"data/img/info/state.png", 0, 0, 120, 20},  {"data/img/info/state.png", 0, 20, 120, 20},
      {"data/img/info/state.png", 200, 0, 20, 20}, {"data/img/info/state.png", 200, 20, 20, 20},
      {"data/img/p_shot.png", 0, 0, 14, 48},       {"data/img/p_shot.png", 14, 0, 48, 48},
      {"data/img/p_shot.png", 28, 0, 14, 48},
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  // The player's six animations, one 64-pixel row each: 1, 10, 10, 1, 10, 10 frames.
  const int playerFrames[] = {1, 10, 10, 1, 10, 10};
  for (int a = 0; a < 6; ++a)
    AddRow(&expected, "data/img/player.png", 64 * a, 64, 64, playerFrames[a]);
  AddRow(&expected, "data/img/efect/efect.png", 0, 64, 64, 30);
  // Five 50-pixel parts across the top, then an 80 x 80 core starting below them at y 50.
  for (int k = 0; k < 5; ++k) expected.push_back({"data/img/boss/boss3.png", 50 * k, 0, 50, 50});
  expected.push_back({"data/img/boss/boss3.png", 0, 50, 80, 80});
  // The mid-boss sheet: animations 0 and 3 on its first two rows.
  AddRow(&expected, "data/img/boss/0.png", 0, 40, 32, 2);
  AddRow(&expected, "data/img/boss/0.png", 32, 40, 32, 2);
  // Enemy.csv row 0 is 16 x 16 with 3 frames, cut at y 0 and 16; row 1 starts at 0 + 2 x 16 = 32
  // and its 32-high cells sit at 32 and 64; row 2 starts at 32 + 2 x 32 = 96, so its 8-high cells
  // sit at 96 and 104.
  AddRow(&expected, "data/img/enemy.png", 0, 16, 16, 3);
  AddRow(&expected, "data/img/enemy.png", 16, 16, 16, 3);
  AddRow(&expected, "data/img/enemy.png", 32, 24, 32, 2);
  AddRow(&expected, "data/img/enemy.png", 64, 24, 32, 2);
  AddRow(&expected, "data/img/enemy.png", 96, 8, 8, 1);
  AddRow(&expected, "data/img/enemy.png", 104, 8, 8, 1);
  // Bullet.csv the same way: 8-high cells at 0 and 8, then the 12-high row from 16, at 16 and 28.
  AddRow(&expected, "data/img/bullet.png", 0, 8, 8, 2);
  AddRow(&expected, "data/img/bullet.png", 8, 8, 8, 2);
  AddRow(&expected, "data/img/bullet.png", 16, 16, 12, 3);
  AddRow(&expected, "data/img/bullet.png", 28, 16, 12, 3);

  EXPECT_THAT(Loading().cuts, ElementsAreArray(expected));
  // A clean load puts no line on screen.
  EXPECT_TRUE(Loading().screenLines.empty());
  EXPECT_EQ(g_bgmState.tracks[0], 500);
  EXPECT_EQ(g_bgmState.tracks[1], 501);

  // Each handle the drawing code uses holds the right piece.
  const struct {
    const char* name;
    int handle;
    Cut cut;
  } pieces[] = {
      {"back glow streak", g_backGlowStreak, {"data/img/back/ef.png", 0, 0, 16, 64}},
      {"back glow spark 0", g_backGlowSparks[0], {"data/img/back/ef.png", 16, 0, 23, 49}},
      {"back glow spark 1", g_backGlowSparks[1], {"data/img/back/ef.png", 39, 0, 23, 49}},
      {"login upper", g_loginHalves[0], {"data/img/login.png", 0, 0, 320, 64}},
      {"login lower", g_loginHalves[1], {"data/img/login.png", 0, 64, 320, 64}},
      {"stage 0 title", g_stageTitles[0][0], {"data/img/telop0.png", 0, 0, 354, 64}},
      {"stage 0 other", g_stageTitles[0][1], {"data/img/telop0.png", 0, 66, 354, 64}},
      {"stage 3 title", g_stageTitles[3][0], {"data/img/telop0.png", 0, 432, 354, 64}},
      {"stage 3 other", g_stageTitles[3][1], {"data/img/telop0.png", 0, 498, 354, 64}},
      {"info label 0", g_infoLabels[0], {"data/img/info/info.png", 0, 0, 105, 14}},
      {"info label 9", g_infoLabels[9], {"data/img/info/info.png", 0, 126, 105, 14}},
      {"boss label 1", g_infoBossLabels[1], {"data/img/info/boss.png", 0, 14, 42, 14}},
      {"state strip A", g_infoStatePieces[0], {"data/img/info/state.png", 0, 0, 120, 20}},
      {"state strip B", g_infoStatePieces[1], {"data/img/info/state.png", 0, 20, 120, 20}},
      {"state icon A", g_infoStatePieces[2], {"data/img/info/state.png", 200, 0, 20, 20}},
      {"state icon B", g_infoStatePieces[3], {"data/img/info/state.png", 200, 20, 20, 20}},
      {"shot left", g_playerShotPieces[0], {"data/img/p_shot.png", 0, 0, 14, 48}},
      {"shot middle", g_playerShotPieces[1], {"data/img/p_shot.png", 14, 0, 48, 48}},
      {"shot right", g_playerShotPieces[2], {"data/img/p_shot.png", 28, 0, 14, 48}},
      {"boss part 4", g_bossPartGraphs[4], {"data/img/boss/boss3.png", 200, 0, 50, 50}},
      {"boss core", g_bossPartGraphs[5], {"data/img/boss/boss3.png", 0, 50, 80, 80}},
  };
  for (const auto& p : pieces) {
    const auto it = Loading().cutByHandle.find(p.handle);
    // ASSERT ends the test at the first handle that was never cut, naming it.
    ASSERT_NE(it, Loading().cutByHandle.end()) << p.name;
    EXPECT_EQ(it->second, p.cut) << p.name;
  }

  // The player's turns hold their last frame and run back before handing over; its still
  // animations and the effect sheet loop whole.
  const struct {
    // Set 1 is the effect sheet: its one 30-frame animation is expected to step back all 30
    // frames.
    int set, animation, backStep, goBack;
  } entries[] = {{0, 0, 1, 0}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 0},
                 {0, 4, 1, 1}, {0, 5, 1, 1}, {1, 0, 30, 0}};
  for (const auto& e : entries) {
    const ANIM_ENTRY& entry = g_animSets[e.set].entries[e.animation];
    EXPECT_EQ(entry.backStep, e.backStep) << e.set << "/" << e.animation;
    EXPECT_EQ(entry.goBack, e.goBack) << e.set << "/" << e.animation;
  }
  // The player advances a frame every tick, the effect sheet every two ticks.
  EXPECT_EQ(g_animSets[0].ticksPerFrame, 1);
  EXPECT_EQ(g_animSets[1].ticksPerFrame, 2);

  // The typed records, every column in its field.
  const ENEMY_TYPE_ROW* enemy = g_loadEnemy.Row(1);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ((std::vector<int>{enemy->cellWidth, enemy->cellHeight, enemy->ticksPerFrame,
                              enemy->frameCount, enemy->turnsWithMotion, enemy->hitRadius}),
            (std::vector<int>{24, 32, 2, 2, 1, 8}));
  const BULLET_TYPE_ROW* bullet = g_loadBullet.Row(1);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ((std::vector<int>{bullet->cellWidth, bullet->cellHeight, bullet->frameCount,
                              bullet->loopBackFrames, bullet->hitRadius, bullet->spinFlags}),
            (std::vector<int>{16, 12, 3, 1, 5, 1}));
  // Boss row 0 is the sheet boss of the first line: 40 x 32 cells, 3 ticks a frame, 2 frames.
  const BOSS_TYPE_ROW* boss = g_loadBoss.Row(0);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ((std::vector<int>{boss->cellWidth, boss->cellHeight, boss->ticksPerFrame,
                              boss->frameCount, boss->swaysWithMotion, boss->hitRadius}),
            (std::vector<int>{40, 32, 3, 2, 0, 10}));

  // The sets in their order: bosses from 2, then the enemies, then the bullets.
  EXPECT_EQ(g_firstEnemySet, 7);
  // Sets 0 and 1 plus five boss rows put the enemies at 7, and three enemy rows put the bullets at
  // 10.
  EXPECT_EQ(g_firstBulletSet, 10);
  // Set 7 is enemy row 0, whose 3 frames are the expected back step.
  EXPECT_EQ(g_animSets[7].entries[3].backStep, 3);
  EXPECT_EQ(g_animSets[10].entries[0].backStep, 2) << "loop-back 0 loops the whole animation";
  // Bullet row 1 has loop-back 1, so its animations step back one frame.
  EXPECT_EQ(g_animSets[11].entries[0].backStep, 1);
  EXPECT_EQ(g_animSets[11].entries[3].backStep, 1);
}

// The numbered-file bosses: which animations each set holds, with their back step (0 standing for
// the whole animation) and go-back.
TEST_F(Loading_, BossFileSetsHoldTheirAnimationsWithBackStepAndGoBack) {
  File("data/csv/boss.csv",
       "40,32,3,2,0,10\n0,0,5,0,1,30\n0,0,6,0,1,30\n0,0,7,0,1,30\n0,0,8,0,1,30\n");
  // Files exist for more animations than some sets hold; the cases below show boss 1 stopping at
  // animation 4, boss 4 at 3, and boss 3 keeping only animation 0 despite its 1_ files.
  for (int a = 0; a <= 5; ++a) {
    for (int f = 0; f < 3; ++f) {
      for (int boss : {1, 4}) {
        File("data/img/boss/" + std::to_string(boss) + "/" + std::to_string(a) + "_" +
             std::to_string(f) + ".png");
      }
    }
  }
  for (int f = 0; f < 4; ++f) {
    File("data/img/boss/2/0_00" + std::to_string(f) + ".png");
    File("data/img/boss/3/1_" + std::to_string(f) + ".png");
    File("data/img/boss/3/0_" + std::to_string(f) + ".png");
  }
  // Sets 0 and 1 (the player and the effect sheet) come first.
  RegisterSheetAnimSet(0, -1, 1, 64, 64, 0);
  RegisterSheetAnimSet(1, -1, 2, 64, 64, 0);
  ASSERT_TRUE(g_loadBoss.Read("data/csv/boss.csv", 0, 6));
  g_loadBoss.Load();

  struct Entry {
    int frames, backStep, goBack;
  };
  // An animation the set lacks: no frames, back step 0, no go-back.
  const Entry none{0, 0, 0};
  struct Case {
    int boss;
    Entry entries[kAnimEntryCount];
  } cases[] = {
      {1, {{3, 3, 0}, {3, 1, 1}, {3, 1, 1}, {3, 1, 1}, {3, 3, 1}, none}},
      {2, {{4, 4, 0}, none, none, none, none, none}},
      {3, {{4, 4, 0}, none, none, none, none, none}},
      {4, {{3, 3, 0}, {3, 1, 1}, {3, 1, 1}, {3, 1, 1}, none, none}},
  };
  for (const Case& c : cases) {
    // Boss row r lands in set 2 + r, and its ticks column is 4 + r in this file, e.g. row 1 has 5.
    const ANIM_SET& set = g_animSets[2 + c.boss];
    EXPECT_EQ(set.kind, AnimSetKind::Files) << c.boss;
    EXPECT_EQ(set.ticksPerFrame, 4 + c.boss) << c.boss;
    for (int a = 0; a < kAnimEntryCount; ++a) {
      SCOPED_TRACE(testing::Message() << "boss " << c.boss << " animation " << a);
      EXPECT_EQ(set.entries[a].frameCount, c.entries[a].frames);
      EXPECT_EQ(set.entries[a].backStep, c.entries[a].backStep);
      EXPECT_EQ(set.entries[a].goBack, c.entries[a].goBack);
    }
  }
  // Row 1's size columns are 0, and the expected cell size equals the 48 x 40 that GetImageSize
  // reports here for every image.
  EXPECT_EQ(g_animSets[3].cellWidth, 48);
  EXPECT_EQ(g_animSets[3].cellHeight, 40);
}

// Music tracks: one streamed load per row (up to the 20 track places), each with its row's loop
// point.
TEST_F(Loading_, BgmTableLoadsOneStreamedTrackPerRowWithItsLoopPoint) {
  // Places 0 to 24 map to handles 100 to 124, more than the 20 places hold.
  for (int i = 0; i < 25; ++i) Media().sounds["data/bgm/" + std::to_string(i) + ".ogg"] = 100 + i;

  File("data/csv/Bgm.csv", "1500\n0\n27300\n");
  ASSERT_TRUE(g_loadBgm.Read("data/csv/Bgm.csv", 0, 1));
  g_loadBgm.Load();
  // Each row gives the same four calls: streamed mode, a delete of the place's old sound (-1 after
  // ResetBgmState), the load with 3 buffers, and the row's loop point.
  const std::vector<AudioCall> expected = {
      {"mode", -1, kit::audio::kStreamed},
      {"delete", -1},
      {"load", 100, 3},
      {"loop_point", 100, 1500},
      {"mode", -1, kit::audio::kStreamed},
      {"delete", -1},
      {"load", 101, 3},
      {"loop_point", 101, 0},
      {"mode", -1, kit::audio::kStreamed},
      {"delete", -1},
      {"load", 102, 3},
      {"loop_point", 102, 27300},
  };
  EXPECT_THAT(Media().audio, ElementsAreArray(expected));
  EXPECT_EQ(g_bgmState.tracks[2], 102);
  // Three rows, so place 3 stays unloaded.
  EXPECT_EQ(g_bgmState.tracks[3], -1);

  // Second case: a fresh record and empty places, then 25 rows 1000, 1010, ..., 1240.
  fake_media::Reset();
  for (int i = 0; i < 25; ++i) Media().sounds["data/bgm/" + std::to_string(i) + ".ogg"] = 100 + i;
  ResetBgmState();
  File("data/csv/Bgm.csv", Lines(25, 1000, 10));
  ASSERT_TRUE(g_loadBgm.Read("data/csv/Bgm.csv", 0, 1));
  g_loadBgm.Load();
  const std::vector<AudioCall> loads = Media().Calls("load");
  // Rows past the twentieth are dropped: the last load is 19.ogg (119) with loop point 1000 + 19 x
  // 10 = 1190.
  ASSERT_EQ(loads.size(), 20u);
  EXPECT_EQ(loads.back().sound, 119);
  const std::vector<AudioCall> loops = Media().Calls("loop_point");
  ASSERT_EQ(loops.size(), 20u);
  EXPECT_EQ(loops[19].value, 1190);
}

}  // namespace
