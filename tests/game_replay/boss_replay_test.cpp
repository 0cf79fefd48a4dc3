// A main boss fought through every phase and its death, recorded and played back: both runs must
// agree on every frame's digest. The stage timer is moved to just before the boss's warning on
// the first update, and each phase is ended after 400 pattern frames; both runs do exactly the
// same, keyed on the game's own state, so the replay repeats the fight with its patterns' draws,
// the cancelled bullets' items, the phase changes and the vanish's shake.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <vector>

#include "autoplay/headless_game.h"
#include "autoplay/play_digest.h"
#include "game/screen/game.h"
#include "shell/codec/replay_record.h"
#include "shell/loop/input.h"
#include "shell/saved/game_mode.h"
#include "shell/saved/replay.h"
#include "shell/tables/csv_table.h"

namespace replay_check {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kShellFrameLimit = 9000;
constexpr int kReplaySlot = 4;
constexpr int kPhaseFrames = 400;

// Shooting with a short release every 120 frames, weaving, and a layer switch asked now and then
// (refused while the main boss is there).
HeldButtons FightPad(int n, bool) {
  HeldButtons held = 0;
  if (n % 120 < 110) held |= Button(VB_SHOT);
  held |= (n / 60) % 2 == 0 ? Button(VB_LEFT) : Button(VB_RIGHT);
  if ((n / 200) % 3 == 1) held |= Button(VB_UP);
  if (n % 170 == 85) held |= Button(VB_LOGIN);
  return held;
}

HeldButtons NoButtons(int, bool) {
  return 0;
}

struct Fight {
  std::vector<FrameDigest> digests;
  Bytes replay;
  int endStage = -1;
  int lastPhase = -1;
  int phaseCount = 0;   // the main boss's phases, from its table
  int bossSeen = 0;     // updates with the boss present
  int mostBullets = 0;  // the most bullets on the field at once
  bool vanished = false;
};

Fight PlayFight(const GameStart& start, const std::function<HeldButtons(int, bool)>& pad,
                const Bytes* replayFile = nullptr) {
  Fight fight;
  HeadlessGame run(VXO_DEFAULT_RUN_DIR);
  if (replayFile != nullptr) {
    std::ofstream(ReplayFilePath(start.replaySlot), std::ios::binary)
        .write(reinterpret_cast<const char*>(replayFile->data()),
               static_cast<std::streamsize>(replayFile->size()));
  }
  if (!run.Start(start)) return fight;
  while (run.ShellFrames() < kShellFrameLimit) {
    const CL_GAME* before = run.Game();
    const bool paused = before != nullptr && before->active == 0;
    const bool going = run.Step(pad(run.GameUpdates() + 1, paused));
    CL_GAME* game = run.Game();
    if (run.GameUpdated() && game != nullptr && game->stageIndex == start.stage) {
      OBJECT_WORLD& world = game->world;
      // The same hand in both runs, after the update and before the digest.
      if (run.GameUpdates() == 1) world.stageTimer = g_loadStage.Header().bossFrame - 200;
      CL_BOSS& boss = world.boss;
      if (boss.active != 0 && boss.dying == 0 && boss.moving == 0 &&
          boss.actionFrame == kPhaseFrames) {
        boss.hitPoints = -1;
      }
      world.player.hitPoints = 9;  // the ship sees the whole fight
      if (boss.active != 0 && boss.kind == kMainBoss) {
        ++fight.bossSeen;
        fight.lastPhase = std::max(fight.lastPhase, boss.phaseIndex);
        fight.phaseCount = boss.phaseCount;
      }
      if (fight.bossSeen > 0 && boss.active == 0) fight.vanished = true;
      int bullets = 0;
      for (const CL_BULLET& bullet : world.bullets.objects) bullets += bullet.active;
      fight.mostBullets = std::max(fight.mostBullets, bullets);
      fight.digests.push_back(TakeDigest(*game, run.GameUpdates()));
    }
    if (game != nullptr) fight.endStage = game->stageIndex;
    if (!going || (game != nullptr && game->stageIndex != start.stage)) {
      if (game != nullptr) fight.replay = replay_record::Encode(SCORE_ENTRY{}, game->replay);
      break;
    }
  }
  return fight;
}

TEST(BossReplay, AMainBossFightRepeatsFrameForFrameFromItsReplay) {
  if (!HeadlessGame(VXO_DEFAULT_RUN_DIR).HasData()) {
    GTEST_SKIP() << "no generated data set in the run folder";
  }
  const Fight recorded = PlayFight({0, kGameModeNormal, 0}, FightPad);
  ASSERT_EQ(recorded.endStage, 1) << "the fight, the result and the move to the next stage";
  EXPECT_TRUE(recorded.vanished);
  // Every phase of stage 1's boss was fought; the index reaches the count as it dies.
  EXPECT_GE(recorded.phaseCount, 5);
  EXPECT_EQ(recorded.lastPhase, recorded.phaseCount);
  EXPECT_GT(recorded.mostBullets, 50);

  const Fight played = PlayFight({0, kGameModePlayback, kReplaySlot}, NoButtons, &recorded.replay);
  ASSERT_EQ(played.endStage, 1);
  EXPECT_EQ(played.bossSeen, recorded.bossSeen);
  const auto difference = FirstDifference(recorded.digests, played.digests);
  EXPECT_FALSE(difference.has_value()) << *difference;
}

}  // namespace
}  // namespace replay_check
