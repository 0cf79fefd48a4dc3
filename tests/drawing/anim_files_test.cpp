// Animation sets loaded through the kit (null back end): numbered image files and sprite sheets.
#include <gtest/gtest.h>

#include <cstdio>

#include "kit/gfx.h"
#include "shell/sprites/anim.h"
#include "tests/drawing/kit_fixture.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"

namespace {
using vxo::test::WriteSolidPng;

class AnimFiles : public drawing_test::KitTest {
 protected:
  // Frames "<dir>/<animation>_<number>.png" with the given number format, 4 x 4 except the last.
  void WriteFrames(const char* dir, const char* format, int animation, int count) {
    for (int i = 0; i < count; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, format, animation, i);
      const int size = i == count - 1 ? 24 : 4;
      ASSERT_TRUE(WriteSolidPng(data_.path() / dir / name, size, size + 1, 255, 0, 0, 255));
    }
  }
  vxo::test::TempDir data_{vxo::test::TempDir::kEnter};
};

TEST_F(AnimFiles, NumberedFilesAreCountedWithPlainOrThreeDigitNames) {
  ASSERT_NO_FATAL_FAILURE(WriteFrames("wide", "%d_%03d.png", 0, 12));
  ASSERT_NO_FATAL_FAILURE(WriteFrames("plain", "%d_%d.png", 0, 8));
  ASSERT_NO_FATAL_FAILURE(WriteFrames("plain", "%d_%d.png", 2, 3));
  RegisterFileAnimSet(0, "wide/", 3);
  LoadAnimSetEntry(0, 99, 0, 0);  // the count argument is not used for files
  RegisterFileAnimSet(1, "plain/", 1);
  LoadAnimSetEntry(0, 0, 0, 1);
  LoadAnimSetEntry(1, 0, 0, 0);  // no files: stays empty
  LoadAnimSetEntry(2, 0, 1, 0);

  const ANIM_SET& wide = g_animSets[0];
  EXPECT_EQ(wide.entries[0].frameCount, 12);
  EXPECT_EQ(wide.entries[0].backStep, 12);
  EXPECT_EQ(wide.ticksPerFrame, 3);
  const ANIM_SET& plain = g_animSets[1];
  EXPECT_EQ(plain.entries[0].frameCount, 8);
  EXPECT_EQ(plain.entries[0].goBack, 1);
  EXPECT_EQ(plain.entries[1].frameCount, 0);
  EXPECT_EQ(plain.entries[2].frameCount, 3);
  EXPECT_EQ(plain.entries[2].backStep, 1);
  // The cell size is that of the last frame loaded.
  EXPECT_EQ(plain.cellWidth, 24);
  EXPECT_EQ(plain.cellHeight, 25);
  for (int handle : plain.entries[0].frames) EXPECT_NE(handle, -1);

  ANIM_PLAYER player{};
  player.setIndex = 1;
  player.current = 1;
  EXPECT_EQ(StepAnimPlayer(player), -1);  // the empty animation draws nothing
}

TEST_F(AnimFiles, SheetAnimationsAreCutRowByRow) {
  ASSERT_TRUE(WriteSolidPng(data_.path() / "sheet.png", 256, 128, 0, 255, 0, 255));
  const int sheet = kit::gfx::LoadImage("sheet.png");
  ASSERT_NE(sheet, -1);
  RegisterSheetAnimSet(0, sheet, 1, 32, 20, 8);
  LoadAnimSetEntry(0, 5, 0, 0);
  LoadAnimSetEntry(3, 2, 1, 1);
  const ANIM_SET& set = g_animSets[0];
  EXPECT_EQ(set.entries[0].frameCount, 5);
  EXPECT_EQ(set.entries[3].frameCount, 2);
  EXPECT_EQ(set.entries[3].backStep, 1);
  EXPECT_EQ(set.sheetRowY, 8 + 20 + 20);
  int w = 0, h = 0;
  ASSERT_EQ(kit::gfx::GetImageSize(set.entries[3].frames[1], &w, &h), 0);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 20);
}

// Mended: a sheet that failed to load made its set look unregistered, so loading its animations
// probed "0_0.png" and friends in the current directory as if it were a file set.
TEST_F(AnimFiles, ASheetThatFailedToLoadStaysASheetSetWithNoFrames) {
  ASSERT_NO_FATAL_FAILURE(WriteFrames(".", "%d_%d.png", 0, 3));
  const int missing = kit::gfx::LoadImage("no/such/sheet.png");
  ASSERT_EQ(missing, -1);
  RegisterSheetAnimSet(0, missing, 1, 64, 64, 0);
  LoadAnimSetEntry(0, 3, 0, 0);
  EXPECT_EQ(g_animSets[0].kind, AnimSetKind::Sheet);
  EXPECT_EQ(g_animSets[0].entries[0].frameCount, 0);
  EXPECT_TRUE(g_animSets[0].Registered());
  RegisterFileAnimSet(0, "", 1);  // still taken
  EXPECT_EQ(g_lastAnimSet, 0);
  ANIM_PLAYER player{};
  EXPECT_EQ(StepAnimPlayer(player), -1);
}

}  // namespace
