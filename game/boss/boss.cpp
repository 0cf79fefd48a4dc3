/*
 * Creates, steps and draws the boss. Spawn reads a boss table into g_loadBossAct and refuses it
 * for the reasons RefusalReason gives, while SpawnFromEnemy builds a one-phase boss from an enemy.
 * Both then call NextPhase, which clears the field, credits TIME BONUS, steps to the next row and
 * starts a glide, or kills the boss after the last row. Update runs the death sequence while
 * dying, otherwise the action pattern when the boss is not moving; it ends the phase when hit
 * points or time fall below 0 and counts the time down. Later phases read their rows from
 * g_loadBossAct, so each spawn replaces the table those phases use.
 */
#include "game/boss/boss.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "game/boss/boss_kit.h"
#include "game/enemy/enemy.h"
#include "game/world/spawn.h"
#include "kit/base/log.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/sound/sound.h"
#include "shell/sprites/anim.h"
#include "shell/tables/csv_table.h"

using namespace boss_kit;

namespace {

constexpr int kFirstBossSet = 2;  // boss type t draws from animation set t + 2
constexpr int kBossTableHeader = 4;
constexpr int kBossTableColumns = 4;
constexpr int kMainBossGlideFrames = 210;
constexpr int kMainBossEntryFrames = 240;
constexpr int kMidBossEntryFrames = 90;
constexpr int kPhaseGlideFrames = 100;
constexpr int kPhaseMoveFrames = 120;
constexpr int kBossMusicFrame = 180;
constexpr int kCountdownFrames = 600;
constexpr int kCountdownStep = 60;

// Why a boss table cannot make a boss, or null when it can.
const char* RefusalReason(const CL_LOAD_BOSSACT& table) {
  if (table.Rows().empty()) return "it has no phase rows";
  const int type = table.Header().bossType;
  if (g_loadBoss.Row(type) == nullptr) return "its boss type has no row in boss.csv";
  // The type's set is type + 2, which must not pass the last animation set.
  if (type > kAnimSetCount - 1 - kFirstBossSet) return "its boss type has no animation set";
  return nullptr;
}

void KillAll(auto& pool) {
  for (auto& object : pool.objects) {
    if (object.active != 0) object.Kill();
  }
}

const BOSS_PHASE_ROW* PhaseRow(int index) {
  const auto rows = g_loadBossAct.Rows();
  // A negative or too-large index gives null.
  return index >= 0 && static_cast<std::size_t>(index) < rows.size() ? &rows[index] : nullptr;
}

// Action numbers and TIME BONUS come from the tables: they step by one, or add up, without ever
// passing the int range.
int StepAction(int action, int step) {
  // Summed in long long, so INT_MAX + 1 stays INT_MAX and INT_MIN - 1 stays INT_MIN.
  return static_cast<int>(
      std::clamp<long long>(static_cast<long long>(action) + step, INT_MIN, INT_MAX));
}
void AddTimeBonus(int& bonus, int add) {
  // Only capped above; NextPhase adds half of a time already clamped to 0 or more.
  bonus = static_cast<int>(
      std::min<long long>(static_cast<long long>(bonus) + add, static_cast<long long>(INT_MAX)));
}

void AdvanceStageTimer() {
  // With no world, nothing advances.
  if (g_objectWorld != nullptr) ++g_objectWorld->stageTimer;
}

// The phase break or the death sequence of the boss's type.
void RunDeathSequence(CL_BOSS& boss) {
  switch (boss.bossType) {
    case 0:
      CL_BOSS::DeathSequence0(boss);
      break;
    case 3:
      CL_BOSS::DeathSequence3(boss);
      break;
    default:
      CL_BOSS::DeathSequenceOther(boss);
      break;
  }
}

}  // namespace

void CL_BOSS::Reset() {
  timeLeft = 0;
  lifeCounter = 0;
  dying = 0;
  patternVariant = 0;
}

bool CL_BOSS::Spawn(int kind, CL_BOSS& boss, int bossNumber) {
  boss.CL_SEQUENCE_OBJECT::Clear();
  char path[48];
  std::snprintf(path, sizeof path, "data/csv/boss/%d.csv", bossNumber);
  // The table is read before it is checked, so a refused table still replaces the previous one.
  g_loadBossAct.Read(path, kBossTableHeader, kBossTableColumns);
  g_loadBossAct.Load();
  if (const char* reason = RefusalReason(g_loadBossAct)) {
    kit::log::Writef("boss table %s is skipped: %s\n", path, reason);
    return false;
  }
  const BOSS_ACT_HEADER& header = g_loadBossAct.Header();
  const BOSS_TYPE_ROW& type = *g_loadBoss.Row(header.bossType);
  boss.active = 1;

  boss.anim = ANIM_PLAYER{};
  boss.anim.setIndex = header.bossType + kFirstBossSet;
  boss.baseX = header.startX;
  boss.baseY = header.startY;
  boss.hitRadius = type.hitRadius;
  boss.bossType = header.bossType;
  boss.swayFlag = type.swaysWithMotion != 0 ? 1 : 0;
  // One below the first action, because NextPhase adds one; phaseIndex -1 also makes NextPhase
  // skip the time bonus.
  boss.actionNumber = StepAction(header.firstAction, -1);
  boss.phaseIndex = -1;
  boss.phaseCount = static_cast<int>(g_loadBossAct.Rows().size());
  const BOSS_PHASE_ROW& first = g_loadBossAct.Rows()[0];
  if (boss.phaseCount == 1) {
    // NextPhase leaves a single phase's values to its caller: a one-row table gives them here, so
    // the boss fights its row rather than one hit point and no time.
    boss.hitPoints = boss.hitPointsMax = first.hp;
    boss.timeLeft = boss.timeMax = first.timeLimit;
  }
  // For phase 0 NextPhase returns before gliding, so the glide below is the entry.
  NextPhase(boss);

  EffectFrom(6, boss);
  boss.kind = static_cast<std::uint8_t>(kind);
  RedFlash();
  // A main boss glides for 210 frames and stays moving for 240; a mid-boss uses 90 for both.
  Glide(boss, kind == kMainBoss ? kMainBossGlideFrames : kMidBossEntryFrames, first.x, first.y);
  AddTween(boss.tweens, &boss.moving, 0, kTweenByte,
           kind == kMainBoss ? kMainBossEntryFrames : kMidBossEntryFrames);
  AdvanceStageTimer();
  Sound(SE_BOSSENTRY);

  if (boss.bossType == 2) {
    // A type-2 boss grows from scale 0 to 1 over the 210 frames.
    boss.scale = 0;
    TweenValue(kMainBossGlideFrames, &boss.scaleSpeed, 1, 1, 1, &boss.scaleAccel, boss.tweens);
  } else if (boss.bossType == 3) {
    StartEntryType3(boss);
  }
  return true;
}

void CL_BOSS::StartEntryType3(CL_BOSS& boss) {
  boss.alpha = 0;
  boss.alphaSpeed = 1.2142857142857142;  // 255 / 210
  AddTween(boss.tweens, &boss.alphaSpeed, 0, kTweenDouble, 210);
  boss.scale = 0.5;
  boss.scaleSpeed = 0.004761904761904762;  // 1 / 210
  AddTween(boss.tweens, &boss.scaleSpeed, 0, kTweenDouble, 210);
  // Never tweened back, so the boss keeps turning; NextPhase leaves a type-3 angle alone.
  boss.angleSpeed = 0.007853981633974483;  // π / 400
}

void CL_BOSS::SpawnFromEnemy(CL_ENEMY& enemy, CL_BOSS& boss) {
  enemy.active = 0;
  boss.CL_SEQUENCE_OBJECT::Clear();
  boss.active = 1;
  ApplyEnemyType(boss, enemy.type);
  RequestAnimation(boss.anim, 0);
  boss.bossType = 0;
  boss.swayFlag = 0;
  boss.baseX = boss.x = 240;
  boss.baseY = boss.y = -500;
  // One below, so NextPhase lands on the enemy's own action.
  boss.actionNumber = StepAction(enemy.actionId, -1);
  boss.phaseIndex = -1;
  // With phaseCount 1, NextPhase keeps the hit points and time set here, and its second call kills
  // the boss.
  boss.phaseCount = 1;
  boss.hitPoints = boss.hitPointsMax = enemy.hitPoints;
  boss.timeLeft = boss.timeMax = kEnemyBossTimeLimit;
  NextPhase(boss);

  EffectFrom(6, boss);
  boss.kind = kMidBoss;
  RedFlash();
  DeceleratingGlide(boss, kMidBossEntryFrames, enemy.baseX, enemy.baseY);
  AddTween(boss.tweens, &boss.moving, 0, kTweenByte, kMidBossEntryFrames);
  AdvanceStageTimer();
  Sound(SE_BOSSENTRY);
}

void CL_BOSS::NextPhase(CL_BOSS& boss) {
  OBJECT_WORLD& world = World();
  CancelBullets();
  KillAll(world.enemies);
  KillAll(world.bits);
  KillAll(world.lasers);
  ClearTweens(boss.tweens);
  ClearLinks(boss.links);
  // Animations above 2 are put back to animation 0.
  if (boss.anim.current > 2) RequestAnimation(boss.anim, 0);

  // A negative time becomes 0, so TIME UP credits nothing; 900 frames left credit 450.
  boss.timeLeft = std::max(boss.timeLeft, 0);
  if (boss.phaseIndex != -1) AddTimeBonus(world.player.timeBonus, boss.timeLeft / 2);
  ++boss.phaseIndex;
  boss.actionNumber = StepAction(boss.actionNumber, 1);
  if (boss.phaseIndex == boss.phaseCount) {
    boss.Kill();
    return;
  }
  const BOSS_PHASE_ROW* row = PhaseRow(boss.phaseIndex);
  // A one-phase boss keeps the values given by its spawn.
  if (boss.phaseCount != 1 && row != nullptr) {
    boss.hitPoints = boss.hitPointsMax = row->hp;
    boss.timeLeft = boss.timeMax = row->timeLimit;
  }
  boss.actionFrame = 0;

  // The boss glides on from where it is seen.
  boss.baseX += boss.offsetX + boss.orbitRadius * std::cos(boss.orbitAngle);
  boss.baseY += boss.offsetY + boss.orbitRadius * std::sin(boss.orbitAngle);
  boss.x = boss.baseX;
  boss.y = boss.baseY;
  boss.offsetX = boss.offsetY = boss.orbitRadius = 0;

  boss.moving = 1;
  if (boss.phaseIndex == 0) return;  // the entry makes its own glide
  boss.noCollision = 0;
  boss.faceMovement = 0;
  if (row != nullptr) Glide(boss, kPhaseGlideFrames, row->x, row->y);
  // moving is tweened to 0 over 120 frames, 20 frames longer than the 100-frame glide.
  AddTween(boss.tweens, &boss.moving, 0, kTweenByte, kPhaseMoveFrames);
  // A type-3 boss keeps turning; any other is turned back upright on the way.
  if (g_loadBossAct.Header().bossType != 3 && boss.angle != 0) {
    // The current angle is undone over 100 frames.
    TweenValue(kPhaseGlideFrames, &boss.angleSpeed, -boss.angle, 1, 1, &boss.angleAccel,
               boss.tweens);
  }
  // The fade-in speed covers what is missing of 255 in 100 frames: alpha 55 gives 2 per frame,
  // tweened down to 0.
  boss.alphaSpeed = (255 - boss.alpha) / kPhaseGlideFrames;
  AddTween(boss.tweens, &boss.alphaSpeed, 0, kTweenDouble, kPhaseGlideFrames);
}

int CL_BOSS::Update() {
  ++lifeCounter;
  // A main boss starts the stage's boss track 180 frames after it appears.
  if (kind == kMainBoss && lifeCounter == kBossMusicFrame) PlayBgm(g_loadStage.Header().bossTrack);
  if (dying != 0) {
    RunDeathSequence(*this);
    return 0;
  }
  if (moving != 0) {
    // The first pattern frame after the glide sees F = 0 and A = 0.
    frameCounter = -1;
    actionFrame = -1;
  } else {
    RunAction(*this);
  }

  // Only below 0 counts; when both are below, the hit points win.
  if (hitPoints < 0 || timeLeft < 0) {
    EFFECT_POOL& effects = Effects();
    ClearAllEffects(effects);
    int text = -1;
    if (hitPoints < 0) {
      RunDeathSequence(*this);
      Sound(SE_BRIGHT);
      // The text shows the same half of the time that NextPhase credits.
      text = MakeTextGraph(3, 1, "TIME BONUS %d", timeLeft / 2);
    } else {
      text = MakeTextGraph(3, 1, "TIME UP");
    }
    // Effect 8 takes the text image from the shared parameter block, so it is set first.
    effects.parameterBlock.graph = text;
    EffectFrom(8, *this);
    NextPhase(*this);
  }

  // A tick at 540, 480, down to 60 frames left.
  if (timeLeft > 0 && timeLeft < kCountdownFrames && timeLeft % kCountdownStep == 0) {
    Sound(SE_TIME);
  }
  // The time runs only while the boss is not moving.
  if (moving == 0) --timeLeft;
  ++actionFrame;
  return 0;
}

int CL_BOSS::PostUpdate() {
  if (bossType == 1) {
    // Type 1 bobs 8 units along its angle and type 2 bobs vertically, each with period 2π /
    // kPiOver80.
    const double c = std::cos(lifeCounter * kPiOver80);
    x += 8 * std::sin(angle) * c;
    y += 8 * std::cos(angle) * c;
  } else if (bossType == 2) {
    y += 8 * std::cos(lifeCounter * kPiOver80);
  }
  if (swayFlag == 1 && anim.current >= 0 && anim.current <= 2) SwayWithMotion(*this);
  return 0;
}

void CL_BOSS::Draw() {
  kit::gfx::SetBlendMode(blendMode, static_cast<int>(alpha));
  kit::gfx::SetColourMultiplier(static_cast<int>(red), static_cast<int>(green),
                                static_cast<int>(blue));
  const bool otherLayer = g_objectWorld != nullptr && layer != g_objectWorld->player.layer;
  // The animation is still stepped so it keeps its place while only effect 0 is shown.
  if (kind == kMidBoss && otherLayer && anim.current >= 0 && anim.current <= 2) {
    StepAnimPlayer(anim);
    EffectFrom(0, *this);
  } else {
    kit::gfx::DrawImageRotated(static_cast<float>(x), static_cast<float>(y), scale, angle,
                               StepAnimPlayer(anim), true, false);
  }
  // Blend and colour are put back for whatever is drawn next.
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
  kit::gfx::SetColourMultiplier(255, 255, 255);
}

void CL_BOSS::Kill() {
  faceMovement = 0;
  noCollision = 1;
  dying = 1;
  frameCounter = -1;  // the death sequence starts at t = 0 on the next frame
}
