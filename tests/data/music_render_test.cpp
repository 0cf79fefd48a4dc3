// The music generator: the same score renders to the same samples, the intro's last bar is the
// body's last bar (so the loop point joins the same sound on the first play and on repeats), body
// tails fold onto the loop start while intro tails stop there, and the track table's loop points
// must name where the intros end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "tools/mkdata/audio.h"
#include "tools/mkdata/music.h"
#include "tools/mkdata/music_moods.h"
#include "tools/mkdata/music_score.h"
#include "tools/mkdata/music_synth.h"
#include "tools/mkdata/output_tree.h"

namespace {

using mkdata::SampleBuffer;

TEST(MusicRender, OneSectionRendersToTheSameSamplesEveryTime) {
  for (int track : {1, 9}) {
    const SampleBuffer first = mkdata::RenderMusicBars(track, 8, 8);
    const SampleBuffer again = mkdata::RenderMusicBars(track, 8, 8);
    ASSERT_FALSE(first.samples.empty());
    EXPECT_EQ(first.samples, again.samples) << "track " << track;
    // The sections and the tracks are not all one sound.
    EXPECT_NE(first.samples, mkdata::RenderMusicBars(track, 16, 8).samples) << "track " << track;
  }
  EXPECT_NE(mkdata::RenderMusicBars(3, 0, 2).samples, mkdata::RenderMusicBars(5, 0, 2).samples);
}

TEST(MusicRender, TheIntroEndsOnTheBodysLastBar) {
  for (int track = 0; track < mkdata::music::kMoodCount; ++track) {
    const int last = mkdata::music::Compose(track).bodyBars - 1;
    EXPECT_EQ(mkdata::RenderMusicBars(track, -1, 1).samples,
              mkdata::RenderMusicBars(track, last, 1).samples)
        << "track " << track;
  }
}

// A plain sine voice, no reverb, so that samples can be followed exactly.
mkdata::music::Patch PlainTone() {
  mkdata::music::Patch tone;
  tone.wave = mkdata::music::Wave::kSine;
  tone.attack = 0.001f, tone.decay = 1, tone.sustain = 1, tone.release = 0.05f;
  tone.cutoff = 20000, tone.resonance = 0;
  tone.gain = 0.5f, tone.reverb = 0;
  return tone;
}

TEST(MusicRender, BodyTailsContinueAtTheLoopStartAndIntroTailsStopThere) {
  using mkdata::music::LoopMix;
  using mkdata::music::Region;
  const std::size_t loop = 1000, body = 44100, ring = 6000;
  const double start = static_cast<double>(loop + body - 2205);  // 50 ms before the end

  // The same note in a body long enough to ring out, and in one it rings past the end of.
  LoopMix longBody(loop, loop + 3 * body);
  longBody.Note(PlainTone(), Region::kBody, start, 0.1, 69, 1, 0);
  LoopMix looped(loop, loop + body);
  looped.Note(PlainTone(), Region::kBody, start, 0.1, 69, 1, 0);
  const SampleBuffer open = longBody.Finish();
  const SampleBuffer folded = looped.Finish();
  const std::size_t end = loop + body;
  ASSERT_NE(open.samples[2 * (end + 100)], 0.0f);
  for (std::size_t k = 0; k < ring; ++k) {
    ASSERT_EQ(folded.samples[2 * (loop + k)], open.samples[2 * (end + k)]) << k;
    ASSERT_EQ(folded.samples[2 * (end - 1 - k)], open.samples[2 * (end - 1 - k)]) << k;
  }

  LoopMix intro(loop, loop + body);
  intro.Note(PlainTone(), Region::kIntro, static_cast<double>(loop - 500), 0.1, 69, 1, 0);
  const SampleBuffer cut = intro.Finish();
  EXPECT_NE(cut.samples[2 * (loop - 1)], 0.0f);
  for (std::size_t i = 2 * loop; i < cut.samples.size(); ++i) ASSERT_EQ(cut.samples[i], 0.0f) << i;
}

// Every voice of the tracks swells in and dies away: a note that started or stopped at full level
// would click at every note.
TEST(MusicRender, NotesStartAndEndWithoutClicks) {
  using mkdata::music::LoopMix;
  using mkdata::music::Region;
  for (int track : {0, 9}) {
    const mkdata::music::Score score = mkdata::music::Compose(track);
    for (std::size_t slot = 0; slot < score.patches.size(); ++slot) {
      mkdata::music::Patch patch = score.patches[slot];
      patch.reverb = 0;  // the dry voice alone
      const std::size_t at = 100;
      LoopMix mix(0, 3 * 44100);
      mix.Note(patch, Region::kBody, at, 0.3, 64, 1, 0);
      const SampleBuffer out = mix.Finish();
      float peak = 0;
      std::size_t last = 0;
      for (std::size_t f = 0; f < out.Frames(); ++f) {
        const float v = std::fabs(out.samples[2 * f]);
        peak = std::max(peak, v);
        if (v > 0) last = f;
      }
      ASSERT_GT(peak, 0.0f) << "track " << track << " slot " << slot;
      const auto rise = static_cast<std::size_t>(patch.attack * 44100 / 4);
      float early = 0;
      for (std::size_t f = at; f <= at + rise; ++f)
        early = std::max(early, std::fabs(out.samples[2 * f]));
      EXPECT_LT(early, 0.5f * peak) << "track " << track << " slot " << slot << " starts abruptly";
      EXPECT_GT(last, at + static_cast<std::size_t>(0.3 * 44100))
          << "track " << track << " slot " << slot << " stops early";
      float tail = 0;
      for (std::size_t f = last - 32; f <= last; ++f)
        tail = std::max(tail, std::fabs(out.samples[2 * f]));
      EXPECT_LT(tail, 0.01f * peak) << "track " << track << " slot " << slot << " stops abruptly";
    }
  }
}

TEST(MusicRender, LoopPointsMustNameWhereTheIntrosEnd) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / "vxo_music_render_test";
  std::filesystem::remove_all(out);
  const mkdata::OutputTree tree(out);
  const int intro = mkdata::MusicLoopPointMs(0);
  EXPECT_GT(intro, 0);
  for (int wrong : {0, intro - 1, intro + 1}) {
    EXPECT_THROW(mkdata::WriteMusic(tree, {wrong}), std::runtime_error) << wrong;
    EXPECT_THROW(mkdata::WriteMusic(tree, {mkdata::MusicLoopPointMs(0), wrong + 1000}),
                 std::runtime_error)
        << wrong;
  }
  EXPECT_FALSE(std::filesystem::exists(out / "data/bgm/0.ogg"));
  std::filesystem::remove_all(out);
}

}  // namespace
