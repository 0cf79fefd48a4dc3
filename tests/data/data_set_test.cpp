// Every file the game reads is present in build/run and loads with what the game needs of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/data/data_decoders.h"
#include "tests/data/data_files.h"
#include "tests/data/sound_measures.h"

namespace data_test {
namespace {

// Fixture shared by every test: the suite setup picks the run folder once, SetUp stops a test
// early when the data set is absent, and the helpers report a missing or undecodable file as a
// non-fatal failure but still return an empty value, so one bad file does not hide the checks on
// the others.
class DataSet : public ::testing::Test {
 protected:
  // The run folder comes from VXO_RUN_DIR, else it is the working directory the suite was
  // registered with (build/run).
  static void SetUpTestSuite() {
    // The error_code overload does not throw on a bad VXO_RUN_DIR. The working directory then
    // stays as it was, and SetUp's message prints where the suite actually looked.
    if (const char* run = std::getenv("VXO_RUN_DIR")) {
      std::error_code error;
      std::filesystem::current_path(run, error);
    }
    // Runs once per suite, as the reader's header requires, and after the folder change, so the
    // relative paths read later start from the chosen run folder.
    PrepareReader();
  }
  void SetUp() override {
    // An ASSERT in SetUp skips the test body. A missing data set therefore gives one clear message
    // per test instead of dozens of missing-file failures. Bgm.csv serves as the marker file.
    ASSERT_TRUE(DataFileExists("data/csv/Bgm.csv"))
        << "no data set in " << std::filesystem::current_path() << " (build the data_set target)";
  }
  static Bytes Read(const std::string& path) {
    auto bytes = ReadDataFile(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void. A missing file yields empty bytes, and the caller's own checks then fail too.
    EXPECT_TRUE(bytes.has_value()) << path << " is missing";
    return bytes.value_or(Bytes{});
  }
  static PictureSize Picture(const std::string& path) {
    auto size = DecodePng(Read(path));
    // A failed decode returns 0x0, so every later size or positivity check on this picture also
    // fails.
    EXPECT_TRUE(size.has_value()) << path << " does not decode as PNG";
    return size.value_or(PictureSize{});
  }
  static IntTable Table(const std::string& path, int headers, int columns) {
    IntTable table = ParseTable(Read(path), headers, columns);
    // Following the table rules in data_decoders.h, values left after the header that do not fill
    // a whole row are stray: 13 values with 6 columns give 2 rows and 1 stray value.
    EXPECT_EQ(table.strayValues, 0) << path << " ends with an incomplete row";
    // Fewer header values than asked means the file ended inside the header. Callers still assert
    // the size before indexing it.
    EXPECT_EQ(static_cast<int>(table.header.size()), headers) << path;
    return table;
  }
};

// Takes one or two ints; b defaults to 0 and is ignored by single-%d patterns. Output longer than
// 127 characters is truncated by snprintf.
std::string Format(const char* pattern, int a, int b = 0) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern, a, b);
  return buffer;
}

TEST_F(DataSet, PicturesHaveTheSizesTheGameCutsFrom) {
  struct Case {
    const char* path;
    int width, height;
    // Exact cases must match both sides. The others only set a minimum, and a 1x1 minimum just
    // asks for a picture that decodes to a non-empty size.
    bool exact;  // otherwise at least this size
  };
  const Case cases[] = {
      {"data2/char/0.png", 696, 26, true},
      {"data2/char/1.png", 464, 16, true},
      {"data2/char/2.png", 1276, 38, true},
      {"data2/char/3.png", 1276, 38, true},
      {"data2/frame.png", 19, 35, false},
      {"data2/input.png", 26, 25, false},
      {"data2/meter_ber.png", 1, 1, false},
      {"data/img/player.png", 640, 384, false},
      {"data/img/efect/efect.png", 1920, 64, false},
      {"data/img/laser/efect.png", 1984, 64, false},
      {"data/img/laser/laser.png", 16, 16, false},
      {"data/img/laser/a.png", 1, 1, false},
      {"data/img/laser/b.png", 1, 1, false},
      {"data/img/laser/c.png", 1, 1, false},
      {"data/img/login.png", 320, 128, false},
      {"data/img/telop0.png", 354, 562, false},
      {"data/img/info/info.png", 105, 140, false},
      {"data/img/info/boss.png", 42, 28, false},
      {"data/img/info/state.png", 220, 40, false},
      {"data/img/info/back.png", 160, 480, true},
      {"data/img/p_shot.png", 62, 48, false},
      {"data/img/boss/boss3.png", 250, 130, false},
      {"data/img/back/ef.png", 62, 64, false},
      {"data/img/back/0/back.png", 480, 765, false},
      {"data/img/title.png", 1, 1, false},
      {"data/img/warning.png", 1, 1, false},
      {"data/img/item1.png", 1, 1, false},
  };
  for (const Case& c : cases) {
    PictureSize size = Picture(c.path);
    if (c.exact) {
      EXPECT_EQ(size.width, c.width) << c.path;
      EXPECT_EQ(size.height, c.height) << c.path;
    } else {
      EXPECT_GE(size.width, c.width) << c.path;
      EXPECT_GE(size.height, c.height) << c.path;
    }
  }
  // Numbered effect frames 0 to 11 must each decode to a non-zero width.
  for (int k = 0; k < 12; ++k) {
    PictureSize size = Picture(Format("data/img/efect/%d.png", k));
    EXPECT_GT(size.width, 0);
  }
}

TEST_F(DataSet, FixedTablesAreCoherent) {
  IntTable bgm = Table("data/csv/Bgm.csv", 0, 1);
  EXPECT_GE(bgm.rows.size(), 1u);
  // Bgm rows are single values, used at 380 as each track's loop point in milliseconds.
  EXPECT_LE(bgm.rows.size(), 20u) << "the game has 20 track places";
  IntTable boss = Table("data/csv/boss.csv", 0, 6);
  IntTable enemy = Table("data/csv/Enemy.csv", 0, 6);
  IntTable bullet = Table("data/csv/Bullet.csv", 0, 6);
  EXPECT_EQ(boss.rows.size(), 5u);
  EXPECT_GE(enemy.rows.size(), 8u) << "stage rows use types 5 and 7";
  EXPECT_GE(bullet.rows.size(), 13u);
  // With 5 boss, 8 enemy and 13 bullet rows the sum is 28. Each new row of any of the three tables
  // raises it by one.
  EXPECT_LE(2 + boss.rows.size() + enemy.rows.size() + bullet.rows.size(), 40u)
      << "more animation sets than the game has";
  // Columns 0 and 1 are used as a cell's width and height when sheet sizes are derived at 253 and
  // 254, so they must be positive.
  for (const IntTable* t : {&enemy, &bullet, &boss})
    for (const auto& row : t->rows) {
      EXPECT_GT(row[0], 0);
      EXPECT_GT(row[1], 0);
    }
  for (const auto& row : enemy.rows) EXPECT_GT(row[2], 0) << "ticks per frame";
  for (const auto& row : enemy.rows) EXPECT_GT(row[3], 0) << "frame count";
  for (const auto& row : bullet.rows) EXPECT_GT(row[2], 0) << "frame count";
  // Column 3 of boss row 0 is the frame count that sizes the mid-boss picture at 262.
  EXPECT_GT(boss.rows[0][3], 0);
}

// The sheets are cut by the tables: every row takes two rows of cells of its size.
TEST_F(DataSet, SheetsHoldEveryCellTheTablesCut) {
  struct Sheet {
    const char* table;
    const char* picture;
    // Which column holds the frame count: 3 in Enemy.csv and 2 in Bullet.csv, matching the checks
    // at 236 and 237.
    int framesColumn;
  };
  for (const Sheet& s : {Sheet{"data/csv/Enemy.csv", "data/img/enemy.png", 3},
                         Sheet{"data/csv/Bullet.csv", "data/img/bullet.png", 2}}) {
    IntTable table = Table(s.table, 0, 6);
    int width = 0, height = 0;
    for (const auto& row : table.rows) {
      // Each row is a strip of width times frames. For example, an Enemy row {32, 24, 4, 6, ...}
      // needs 32*6 = 192 pixels of width and adds 2*24 = 48 to the height. The sheet must be as
      // wide as the widest strip and as tall as all doubled heights together.
      width = std::max(width, row[0] * row[s.framesColumn]);
      height += 2 * row[1];
    }
    PictureSize size = Picture(s.picture);
    EXPECT_GE(size.width, width) << s.picture;
    EXPECT_GE(size.height, height) << s.picture;
  }
  IntTable boss = Table("data/csv/boss.csv", 0, 6);
  PictureSize mid = Picture("data/img/boss/0.png");
  EXPECT_GE(mid.width, boss.rows[0][0] * boss.rows[0][3]);
  EXPECT_GE(mid.height, 2 * boss.rows[0][1]);
}

// File sets: frames named "<anim>_<n>.png" or, without "<anim>_0.png", "<anim>_<nnn>.png".
int CountFrames(const std::string& folder, int animation) {
  // Probing "<anim>_0.png" picks one naming for the whole set. Without it, animation 0 counts
  // 0_000.png, 0_001.png and so on. Counting stops at the first gap, so a missing middle frame
  // shortens the count.
  bool shortNames = DataFileExists(folder + Format("%d_%d.png", animation, 0));
  int n = 0;
  while (DataFileExists(folder + Format(shortNames ? "%d_%d.png" : "%d_%03d.png", animation, n)))
    ++n;
  return n;
}

// The lantern's wing points fire when its animation reaches their frames, the last at frame 77:
// a shorter loop would leave those points silent.
TEST_F(DataSet, TheLanternsAnimationHoldsEveryWingPointsFrame) {
  // Frames 0 through 77 make 78 files.
  EXPECT_GE(CountFrames("data/img/boss/2/", 0), 78);
  IntTable boss = Table("data/csv/boss.csv", 0, 6);
  ASSERT_GE(boss.rows.size(), 3u);
  EXPECT_GT(boss.rows[2][2], 0) << "the lantern's animation advances";
}

TEST_F(DataSet, BossFolderSetsHoldTheAnimationsTheGameLoads) {
  // Index 0 is empty so that folder numbers 1 to 4 index the list directly.
  const std::vector<std::vector<int>> animationsOfRow = {
      {}, {0, 1, 2, 3, 4}, {0}, {0}, {0, 1, 2, 3}};
  for (int row = 1; row <= 4; ++row) {
    std::string folder = Format("data/img/boss/%d/", row);
    for (int animation : animationsOfRow[row]) {
      int frames = CountFrames(folder, animation);
      EXPECT_GT(frames, 0) << folder << " animation " << animation;
      // Repeats CountFrames' naming choice to open the animation's first frame.
      PictureSize first =
          Picture(folder + Format(DataFileExists(folder + Format("%d_%d.png", animation, 0))
                                      ? "%d_%d.png"
                                      : "%d_%03d.png",
                                  animation, 0));
      EXPECT_GE(first.width, 64) << folder;
    }
  }
}

TEST_F(DataSet, StageAndBossTablesNameEachOther) {
  IntTable bgm = Table("data/csv/Bgm.csv", 0, 1);
  IntTable enemy = Table("data/csv/Enemy.csv", 0, 6);
  IntTable bossTypes = Table("data/csv/boss.csv", 0, 6);
  // One flag per boss table 0 to 7; each must be named by some stage header.
  std::vector<bool> bossTableUsed(8, false);
  for (int stage = 0; stage < 4; ++stage) {
    std::string path = Format("data/csv/stage/%d.csv", stage);
    IntTable t = Table(path, 6, 12);
    ASSERT_EQ(t.header.size(), 6u) << path;
    // Header values 0 and 2 must be ordered as the message says. Values 1 and 3 index boss tables,
    // and values 4 and 5 index Bgm rows.
    EXPECT_LT(t.header[0], t.header[2]) << path << ": the mid-boss comes before the boss";
    for (int k : {1, 3}) {
      // ASSERT, not EXPECT: the index is used at 315, and a value outside 0 to 7 would write past
      // bossTableUsed.
      ASSERT_GE(t.header[k], 0) << path;
      ASSERT_LT(t.header[k], 8) << path;
      bossTableUsed[t.header[k]] = true;
    }
    for (int k : {4, 5}) EXPECT_LT(t.header[k], static_cast<int>(bgm.rows.size())) << path;
    if (stage == 3) {
      EXPECT_GE(t.header[5], 1) << "the last stage also plays the boss track - 1";
    }
    ASSERT_FALSE(t.rows.empty()) << path;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
      const auto& r = t.rows[i];
      if (i > 0) {
        // Column 0 must not decrease from row to row; equal values are allowed.
        EXPECT_GE(r[0], t.rows[i - 1][0]) << path << " row " << i << " is out of order";
      }
      EXPECT_GE(r[3], 0) << path;
      // Column 3 of a stage row indexes Enemy.csv rows.
      EXPECT_LT(r[3], static_cast<int>(enemy.rows.size())) << path << " row " << i;
      EXPECT_GT(r[4], 0) << path << " row " << i << " hit points";
    }
  }
  for (int b = 0; b < 8; ++b) {
    EXPECT_TRUE(bossTableUsed[b]) << "boss table " << b << " is never used";
    std::string path = Format("data/csv/boss/%d.csv", b);
    // Each boss table has 4 header values, and each of its rows 4 columns. Header value 0 indexes
    // boss.csv rows.
    IntTable t = Table(path, 4, 4);
    ASSERT_EQ(t.header.size(), 4u) << path;
    EXPECT_GE(t.header[0], 0) << path;
    EXPECT_LT(t.header[0], static_cast<int>(bossTypes.rows.size())) << path;
    EXPECT_FALSE(t.rows.empty()) << path;
    for (const auto& phase : t.rows) {
      EXPECT_GT(phase[0], 0) << path << " hit points";
      EXPECT_GT(phase[1], 0) << path << " time limit";
    }
  }
}

TEST_F(DataSet, EverySoundEffectDecodes) {
  const char* names[44] = {
      "p_shot",       "vexel_on",      "vexel_off",   "laser",      "laser2",      "e_shot",
      "kill",         "bosskill",      "p_dead",      "bossentry",  "vexelcansel", "time",
      "timeup",       "result_open",   "result_good", "result_bad", "item",        "bossvexel",
      "select_enter", "select_cansel", "select_move", "enemyentry", "bright",      "gameover",
      "gameclear",    "spark",         "explosion0",  "p_laser",    "explosion1",  "alarm",
      "e_shot2",      "mahou",         "starfall",    "sg",         "e_shot3",     "air",
      "set",          "goro",          "open3stage",  "charge",     "laser_big",   "jet",
      "clear_bright", "shot2"};
  for (const char* name : names) {
    std::string path = std::string("data/snd/") + name + ".wav";
    auto wav = DecodeWav(Read(path));
    // ASSERT stops the loop here, since the lines below dereference the result.
    ASSERT_TRUE(wav.has_value()) << path << " is not 16-bit PCM WAVE";
    // sampleRate/50 is 20 ms, for example 44100/50 = 882 frames.
    EXPECT_GT(wav->frames, static_cast<std::size_t>(wav->sampleRate / 50))
        << path << " is too short";
    // The peak is a 16-bit magnitude, so 3000 is about 9% of full scale (32767).
    EXPECT_GT(wav->peak, 3000) << path << " is nearly silent";
  }
}

// Each track plays an intro, then a body of at least a minute and a half that the game loops from
// the table's loop point; a listener hears no silence, no clipping and no jump at the join.
TEST_F(DataSet, EveryMusicTrackIsLongAudibleAndLoopsSeamlessly) {
  IntTable bgm = Table("data/csv/Bgm.csv", 0, 1);
  for (std::size_t r = 0; r < bgm.rows.size(); ++r) {
    std::string path = Format("data/bgm/%d.ogg", static_cast<int>(r));
    auto ogg = DecodeOggVorbis(Read(path));
    ASSERT_TRUE(ogg.has_value()) << path << " does not decode";
    ASSERT_EQ(ogg->channels, 2) << path;
    ASSERT_EQ(ogg->sampleRate, 44100) << path;
    // Audio only views ogg's samples through a span, so ogg must outlive it; both live for the
    // same iteration.
    const Audio audio{ogg->samples, ogg->channels};
    const std::size_t rate = static_cast<std::size_t>(ogg->sampleRate);
    // The game's own conversion of the loop point.
    const std::size_t loop = static_cast<std::size_t>(bgm.rows[r][0]) * rate / 1000;
    const std::size_t frames = audio.Frames();
    // rate/2 is 22050 frames, so the intro must last more than half a second.
    ASSERT_GT(loop, rate / 2) << path << ": no intro before the loop point";
    ASSERT_LT(loop, frames) << path << ": loop point past the end";
    // The subtraction cannot wrap, because 383 has already asserted loop < frames.
    EXPECT_GE(frames - loop, 90 * rate) << path << ": the body repeats within 90 s";

    EXPECT_GT(Rms(audio, loop, frames - loop), 0.08) << path << " is too quiet";
    // Half-second windows from 0.5 s to the end, stepping a quarter second. A window under 0.01
    // RMS counts as silence.
    EXPECT_GT(QuietestWindowRms(audio, rate / 2, frames, rate / 2), 0.01)
        << path << " falls silent";
    // The threshold is in float full scale; any single sample at or above it in either channel
    // fails.
    EXPECT_EQ(CountAtOrAbove(audio, 0.99f), 0u) << path << " clips";

    // The bar before the loop point is the bar before the end, and the end runs on into the
    // loop point.
    EXPECT_LT(SeamMismatch(audio, loop, rate / 20), 0.3) << path;
    EXPECT_LE(SeamJump(audio, loop, rate / 40), 1.5) << path;
  }
}

TEST_F(DataSet, ModelsParseAndTheirTexturesLoad) {
  const char* models[10] = {"data/img/back/0/building.mqo", "data/img/back/0/road.mqo",
                            "data/img/back/1/wall.mqo",     "data/img/back/1/rail.mqo",
                            "data/img/back/1/rock.mqo",     "data/img/back/2/zimen.mqo",
                            "data/img/back/3/dia.mqo",      "data/img/back/3/zimen.mqo",
                            "data/img/back/3/zimen2.mqo",   "data/img/back/1/zimen.mqo"};
  for (const char* path : models) {
    MqoModel model = ParseMqo(Read(path));
    EXPECT_EQ(model.error, "") << path;
    ASSERT_FALSE(model.textures.empty()) << path;
    // Keeps the trailing slash, so texture names resolve relative to the model's own folder.
    std::string folder = std::string(path).substr(0, std::string(path).rfind('/') + 1);
    for (const std::string& texture : model.textures) {
      PictureSize size = Picture(folder + texture);
      EXPECT_GT(size.width, 0) << folder + texture;
    }
  }
}

TEST_F(DataSet, MoviesAreTheoraClipsOfAtLeastFourSeconds) {
  for (const char* path : {"data3/movie/stage.ogv", "data3/movie/boss.ogv"}) {
    auto clip = DecodeTheora(Read(path));
    ASSERT_TRUE(clip.has_value()) << path << " does not decode";
    // For example, 100 decoded frames at 25 fps is exactly 4.0 seconds.
    EXPECT_GE(clip->frames / clip->fps, 4.0) << path;
    EXPECT_EQ(clip->width, 480) << path;
    EXPECT_EQ(clip->height, 480) << path;
  }
}

TEST_F(DataSet, RunFolderHasAReplayFolder) {
  // Relative to the working directory the suite setup chose.
  EXPECT_TRUE(std::filesystem::is_directory("replay"));
}

}  // namespace
}  // namespace data_test
