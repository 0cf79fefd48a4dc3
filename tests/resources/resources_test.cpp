// The data set loaded the way the game loads it: every handle LoadResources fills is there and
// has the size the drawing code cuts from it. Runs in the built run directory (skipped until the
// data set has been built).
#include "shell/tables/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "kit/base/clock.h"
#include "kit/gfx.h"
#include "kit/model.h"
#include "kit/movie.h"
#include "kit/system.h"
#include "kit/text.h"
#include "shell/drawing/screen.h"
#include "shell/loop/main_loop.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"
#include "shell/tables/resource_handles.h"

namespace {

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// Size starts at 0 x 0, and GetImageSize's return value is not checked.
Size SizeOf(int image) {
  Size size;
  kit::gfx::GetImageSize(image, &size.width, &size.height);
  return size;
}

// At least width x height: the image holds every cell cut from it.
::testing::AssertionResult Covers(int image, int width, int height) {
  // E.g. a 354 x 640 image covers a need of 354 x 562; handle -1 fails even if its reported size
  // would pass.
  const Size size = SizeOf(image);
  if (image != -1 && size.width >= width && size.height >= height)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "image " << image << " is " << size.width << " x "
                                       << size.height << ", needs " << width << " x " << height;
}

// LoadResources runs once per suite in SetUpTestSuite, and every test reads the globals it filled.
class LoadedDataSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* runDir = std::getenv("VXO_RUN_DIR");
    // Without the variable or a data.dat in that directory, set-up stops before changing anything
    // and previous_ stays empty, which SetUp turns into a skip for every test.
    if (runDir == nullptr || !std::filesystem::exists(std::filesystem::path(runDir) / "data.dat")) {
      return;
    }
    // Kept so TearDownTestSuite can return; from here relative data paths resolve in the run
    // directory.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(runDir);
    kit::clock::Install(&clock_);
    kit::SetBackend(kit::Backend::Null);
    // The tables are loaded only if the kit started; a failed start fails each test in SetUp
    // instead.
    started_ = kit::Start() == 0;
    // As the game's start-up does before its first data read.
    archive::SetArchiveExtension(archive::kGameArchiveExtension);
    archive::SetArchiveKeyString(archive::kGameArchiveKeyString);
    if (started_) LoadResources();
  }
  // Each step undoes only what set-up did: shutdown only after a start, directory change only when
  // one was made.
  static void TearDownTestSuite() {
    if (started_) kit::Shutdown();
    kit::clock::Install(nullptr);
    if (!previous_.empty()) std::filesystem::current_path(previous_);
  }
  void SetUp() override {
    if (previous_.empty()) GTEST_SKIP() << "no built data set in VXO_RUN_DIR yet";
    ASSERT_TRUE(started_);
  }

  static inline std::filesystem::path previous_;
  static inline bool started_ = false;
  static inline kit::clock::VirtualClock clock_{0};
};

// Any screen line containing "read error" fails the test.
TEST_F(LoadedDataSet, TablesReadWithoutError) {
  for (const std::string& line : kit::text::ScreenLines())
    EXPECT_EQ(line.find("read error"), std::string::npos);
  EXPECT_GT(g_loadBgm.RowCount(), 0);
  EXPECT_GE(g_loadBoss.RowCount(), 5);
  // Sets 0 and 1 come first, then one set per boss row, then the enemy rows and the bullet rows,
  // all within kAnimSetCount.
  EXPECT_EQ(g_firstEnemySet, g_loadBoss.RowCount() + 2);
  EXPECT_EQ(g_firstBulletSet, g_firstEnemySet + g_loadEnemy.RowCount());
  EXPECT_LE(g_firstBulletSet + g_loadBullet.RowCount(), kAnimSetCount);
}

TEST_F(LoadedDataSet, EveryEffectAndTrackIsLoaded) {
  for (int i = 0; i < kSoundEffectCount; ++i)
    EXPECT_NE(g_seTable[i].sound, -1) << kSoundEffectNames[i];
  // Slots past the named effects stay empty.
  for (int i = kSoundEffectCount; i < kSeSlotCount; ++i) EXPECT_EQ(g_seTable[i].sound, -1);
  // Only the first kBgmTrackCount rows have a place, so only those are checked.
  const int tracks = std::min(g_loadBgm.RowCount(), kBgmTrackCount);
  for (int r = 0; r < tracks; ++r)
    EXPECT_NE(g_bgmState.tracks[r], -1) << "data/bgm/" << r << ".ogg";
}

TEST_F(LoadedDataSet, ModelsLoadWithTheirTextures) {
  int textured = 0;
  // Each model must load with faces and each texture must load with bilinear sampling; at least
  // one texture must exist over all models.
  for (int i = 0; i < kBackModelCount; ++i) {
    ASSERT_NE(g_backModels[i], -1) << "model " << i;
    EXPECT_GT(kit::model::FaceCount(g_backModels[i]), 0) << "model " << i;
    for (int t = 0; t < kit::model::TextureCount(g_backModels[i]); ++t) {
      EXPECT_NE(kit::model::TextureImage(g_backModels[i], t), -1)
          << "model " << i << " texture " << t;
      EXPECT_EQ(kit::model::GetTextureSampling(g_backModels[i], t), kit::gfx::kBilinear);
      ++textured;
    }
  }
  EXPECT_GT(textured, 0);
}

TEST_F(LoadedDataSet, ImagesHoldEveryCellCutFromThem) {
  // 62 = 39 + 23, the right edge of the second spark.
  EXPECT_TRUE(Covers(g_backEffectImage, 62, 64));
  EXPECT_TRUE(Covers(g_backSkyImage, 1, 1));
  EXPECT_TRUE(Covers(g_titleImage, 1, 1));
  EXPECT_TRUE(Covers(g_warningImage, 1, 1));
  EXPECT_TRUE(Covers(g_laserAImage, 1, 1));
  EXPECT_TRUE(Covers(g_loginImage, 320, 128));
  // The last title cut starts at y 498 and is 64 high: 498 + 64 = 562 = 144 x 3 + 66 + 64.
  EXPECT_TRUE(Covers(g_telopImage, 354, 144 * 3 + 66 + 64));
  EXPECT_TRUE(Covers(g_effectLaserBImage, 1, 1));
  EXPECT_TRUE(Covers(g_infoImage, 105, 140));
  EXPECT_TRUE(Covers(g_infoPanelImage, 1, 1));
  EXPECT_TRUE(Covers(g_infoBossImage, 42, 28));
  // The icons at x 200 are 20 wide, and two 20-high rows give 40.
  EXPECT_TRUE(Covers(g_infoStateImage, 220, 40));
  EXPECT_TRUE(Covers(g_itemImage, 1, 1));
  // The middle piece starts at 14 and is 48 wide.
  EXPECT_TRUE(Covers(g_playerShotImage, 62, 48));
  EXPECT_TRUE(Covers(g_playerSheet, 10 * 64, 6 * 64));
  for (int image : g_effectImages) EXPECT_TRUE(Covers(image, 1, 1));
  EXPECT_TRUE(Covers(g_effectSheet, 30 * 64, 64));
  // Five 50-wide parts give 250; the 80-high core below y 50 gives 130.
  EXPECT_TRUE(Covers(g_bossPartSheet, 250, 130));
  EXPECT_TRUE(Covers(g_laserImage, 1, 1));
  EXPECT_TRUE(Covers(g_laserGlowImage, 1, 1));
  EXPECT_TRUE(Covers(g_laserBImage, 1, 1));
  EXPECT_TRUE(Covers(g_laserEffectImage, 64 * 31, 64));  // warning cells 1-30

  // A cut reports its own size, not its parent's.
  EXPECT_EQ(SizeOf(g_backGlowStreak), (Size{16, 64}));
  for (int image : g_backGlowSparks) EXPECT_EQ(SizeOf(image), (Size{23, 49}));
  for (int image : g_loginHalves) EXPECT_EQ(SizeOf(image), (Size{320, 64}));
  for (const auto& pair : g_stageTitles) {
    for (int image : pair) EXPECT_EQ(SizeOf(image), (Size{354, 64}));
  }
  for (int image : g_infoLabels) EXPECT_EQ(SizeOf(image), (Size{105, 14}));
  for (int image : g_infoBossLabels) EXPECT_EQ(SizeOf(image), (Size{42, 14}));
  EXPECT_EQ(SizeOf(g_infoStatePieces[0]), (Size{120, 20}));
  EXPECT_EQ(SizeOf(g_infoStatePieces[3]), (Size{20, 20}));
  EXPECT_EQ(SizeOf(g_playerShotPieces[0]), (Size{14, 48}));
  EXPECT_EQ(SizeOf(g_playerShotPieces[1]), (Size{48, 48}));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(SizeOf(g_bossPartGraphs[k]), (Size{50, 50}));
  EXPECT_EQ(SizeOf(g_bossPartGraphs[5]), (Size{80, 80}));
}

TEST_F(LoadedDataSet, EveryAnimationHasFrames) {
  // At least the player set 0 and the effect set 1 must exist.
  ASSERT_GE(g_lastAnimSet, 1);
  for (int set = 0; set <= g_lastAnimSet; ++set) {
    const ANIM_SET& s = g_animSets[set];
    EXPECT_TRUE(s.Registered()) << "set " << set;
    EXPECT_GT(s.entries[0].frameCount, 0) << "set " << set;
    for (const ANIM_ENTRY& entry : s.entries) {
      for (int frame : entry.frames) EXPECT_NE(frame, -1) << "set " << set;
    }
  }
  EXPECT_EQ(g_animSets[0].entries[1].frameCount, 10);
  EXPECT_EQ(g_animSets[1].entries[0].frameCount, 30);
}

TEST_F(LoadedDataSet, MovieSlotPlaysFor240FramesAndCanStartAgain) {
  InitScreenKit();
  for (int slot : {0, 1}) {
    ASSERT_NE(g_movieSlots[slot].path[0], '\0');
    // Starting opens the slot's clip and stores its handle in image; a second start while it plays
    // keeps that handle.
    StartMovieSlot(slot);
    ASSERT_NE(g_movieSlots[slot].image, -1) << g_movieSlots[slot].path;
    const int image = g_movieSlots[slot].image;
    StartMovieSlot(slot);  // playing: no second start
    EXPECT_EQ(g_movieSlots[slot].image, image);
    // Started during a scene step, it is drawn by the 240 scene steps that follow; the shell
    // frame after them empties the slot.
    for (int frame = 0; frame < kMovieLifetimeFrames; ++frame) {
      ASSERT_EQ(RunFrame(), 0);
      ASSERT_NE(g_movieSlots[slot].image, -1) << "frame " << frame;
    }
    // The next frame empties the slot, and a new start then fills it again.
    ASSERT_EQ(RunFrame(), 0);
    EXPECT_EQ(g_movieSlots[slot].image, -1);
    StartMovieSlot(slot);
    EXPECT_NE(g_movieSlots[slot].image, -1);
    // <= runs kMovieLifetimeFrames + 1 frames: the lifetime and the emptying frame.
    for (int frame = 0; frame <= kMovieLifetimeFrames; ++frame) ASSERT_EQ(RunFrame(), 0);
    EXPECT_EQ(g_movieSlots[slot].image, -1);
  }
}

}  // namespace
