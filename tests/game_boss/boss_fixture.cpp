/*
 * Gives BossTest its set-up and helpers. SetUp installs a fresh RecordingHost as the world's host
 * and clears every sound request, and TearDown detaches that host before the base teardown runs.
 * The table helpers write CSV files inside a temporary directory and load or spawn from them while
 * it is entered. The frame helpers step the world, and TextOnLine reads drawn glyphs back from the
 * draw log.
 */
#include "tests/game_boss/boss_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/sound/sound.h"
#include "shell/tables/csv_table.h"
#include "tests/support/temp_dir.h"

namespace game_test {

void BossTest::SetUp() {
  PlayTest::SetUp();
  // Tests call SetUp again inside one test body, so the recorded frames, overlays and frame number
  // are reset here rather than carried over.
  host_ = RecordingHost{};
  World().host = &host_;
  for (SE_SLOT& slot : g_seTable) slot.request = 0;
}

void BossTest::TearDown() {
  // Detached first because the host is a fixture member that the world would otherwise still point
  // at.
  World().host = nullptr;
  PlayTest::TearDown();
}

bool BossTest::SpawnTable(int kind, const std::string& header, const std::string& rows,
                          int number) {
  // The directory stays entered until the function returns, so Spawn reads the relative path just
  // written.
  vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
  std::filesystem::create_directories("data/csv/boss");
  std::ofstream("data/csv/boss/" + std::to_string(number) + ".csv") << header << "\n" << rows;
  return CL_BOSS::Spawn(kind, Boss(), number);
}

void BossTest::LoadStage(const std::string& header, const std::string& rows) {
  vxo::test::TempDir dir(vxo::test::TempDir::kEnter);
  std::ofstream("stage.csv") << header << "\n" << rows;
  g_loadStage.Clear();
  ASSERT_TRUE(g_loadStage.Read("stage.csv", 6, 12));
  g_loadStage.Load();
  // Set back to the first row so the stage timeline starts from the top of the new table.
  g_loadStage.rowCursor = 0;
  World().ValidateStageRows();
}

void BossTest::RunToPatternStart(int limit) {
  // Stops at limit even if the boss is still moving, so a boss that never settles cannot hang the
  // test.
  for (int i = 0; i < limit && Boss().moving != 0; ++i) Frame();
}

void BossTest::FrameClearingSounds() {
  // Cleared first so SoundRequested reports only what this one frame asked for.
  for (SE_SLOT& slot : g_seTable) slot.request = 0;
  Frame();
}

bool BossTest::SoundRequested(int index) {
  return g_seTable[index].request != 0;
}

std::string TextOnLine(int font, int y) {
  std::vector<std::pair<float, char>> glyphs;
  const int width = g_bitmapFonts.cellWidth[font];
  for (const kit::gfx::DrawRecord& r : kit::gfx::DrawLog()) {
    if (r.op != kit::gfx::DrawOp::Region || r.image != g_bitmapFonts.image[font]) continue;
    if (static_cast<int>(r.y0) != y) continue;
    // The glyph's character comes from its source column: with a cell width of 12, srcX 48 reads
    // chars[4].
    glyphs.emplace_back(r.x0, g_bitmapFonts.chars[r.srcX / width]);
  }
  // A stable sort keeps glyphs that share an x in the order they were drawn.
  std::ranges::stable_sort(glyphs, {}, &std::pair<float, char>::first);
  std::string text;
  for (const auto& glyph : glyphs) text += glyph.second;
  return text;
}

}  // namespace game_test
