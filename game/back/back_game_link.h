#pragma once
// What the backgrounds read of the running game, and the few things stage 3's script does to it.
// The game screen installs its link when a game starts and removes it when the game ends; with no
// link installed (the title) the backgrounds see no boss, a stage timer of 0 and the REAL layer,
// and the script's actions do nothing.
class BACK_GAME_LINK {
 public:
  virtual ~BACK_GAME_LINK() = default;

  virtual int PlayerLayer() const = 0;  // 0 REAL, 1 VIRTUAL
  virtual int StageTimer() const = 0;   // the object world's timer
  virtual bool BossActive() const = 0;
  virtual int BossKind() const = 0;  // 0 mid-boss, 1 main boss; kept after the boss has gone
  // Of the stage's header.
  virtual int MidBossFrame() const = 0;
  virtual int BossFrame() const = 0;
  virtual int BossMusicTrack() const = 0;  // as the header writes it (1-based)
  // The player's DEFENSE REAL and DEFENSE VIRTUAL percentages.
  virtual double DefenseReal() const = 0;
  virtual double DefenseVirtual() const = 0;

  virtual void AddLives(int lives) = 0;
  virtual void CancelBullets() = 0;
  // Spawns the floating bonus text (effect type 8) showing graph, with no source object; the
  // effect owns the graph from then on.
  virtual void SpawnBonusText(int graph) = 0;
};

// The installed link, or null.
BACK_GAME_LINK* BackGameLink();
void SetBackGameLink(BACK_GAME_LINK* link);

// The link's answers, or what the title sees without one.
int BackPlayerLayer();
int BackStageTimer();
bool BackBossActive();
int BackBossKind();
int BackMidBossFrame();
int BackBossFrame();
