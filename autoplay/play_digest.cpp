/*
 * Reduces one game update to a fixed row of named values (both generator states, score, lives,
 * stage, timer) and hashes of the player, each object pool, the boss and the result screen.
 * TakeDigest fills that row using Hash, AddObject, AddLaser and PoolHash. FirstDifference names
 * the first field that differs between two rows, and its list form walks two runs side by side and
 * also reports an update that one run lacks. FieldName and FieldIndex map field positions to the
 * names in kNames and back.
 */
#include "autoplay/play_digest.h"

#include <cstring>
#include <sstream>
#include <type_traits>

#include "game/screen/game.h"
#include "game/world/object_world.h"
#include "kit/base/random.h"

namespace replay_check {
namespace {

// Position i names field i, so FieldName and FieldIndex only give the right answers while this
// order matches the field indices used in TakeDigest.
constexpr std::array<std::string_view, kDigestFields> kNames = {
    "rng.game", "rng.std", "score",   "lives",  "stage", "timer",   "player", "shots",
    "bullets",  "bits",    "enemies", "lasers", "items", "effects", "boss",   "result"};

// FNV-1a over the bytes of each value; doubles and floats by their bits, so a difference in the
// last place shows.
class Hash {
 public:
  template <typename T>
  void Add(T value) {
    // Only arithmetic values are allowed, so the bytes copied below are the value itself, in the
    // machine's byte order.
    static_assert(std::is_arithmetic_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (const unsigned char b : bytes) {
      h_ ^= b;
      h_ *= 1099511628211ull;
    }
  }
  std::uint64_t Value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

// What every game object is judged by. Image handles are left out: they are the kit's numbering,
// not the game's course.
void AddObject(Hash& h, const CL_OBJECT_DATA& o) {
  // Every object pool, the player and the boss go through this same field list, so a field added
  // here is checked in all of them.
  h.Add(o.frameCounter);
  h.Add(o.x);
  h.Add(o.y);
  h.Add(o.baseX);
  h.Add(o.baseY);
  h.Add(o.speed);
  h.Add(o.direction);
  h.Add(o.angle);
  h.Add(o.scale);
  h.Add(o.alpha);
  h.Add(o.layer);
  h.Add(o.visible);
  h.Add(o.noCollision);
  h.Add(o.hitPoints);
  h.Add(o.anim.setIndex);
  h.Add(o.anim.frameIndex);
}

void AddLaser(Hash& h, const CL_LASER& laser) {
  h.Add(laser.sectionCount);
  h.Add(laser.killFrame);
  // The count is capped at kLaserMaxSections so the loop stays inside the sections array; the raw
  // count is still hashed above.
  const int n = laser.sectionCount < kLaserMaxSections ? laser.sectionCount : kLaserMaxSections;
  for (int k = 0; k < n; ++k) {
    const LASER_SECTION& s = laser.sections[k];
    h.Add(s.leftX);
    h.Add(s.leftY);
    h.Add(s.rightX);
    h.Add(s.rightY);
  }
}

// Only active objects count, so an empty pool always gives the starting value of Hash.
template <typename Objects, typename Extra>
std::uint64_t PoolHash(const Objects& objects, Extra extra) {
  Hash h;
  int index = 0;
  for (const auto& object : objects) {
    if (object.active != 0) {
      // The slot index goes in first, so the same object moved to another slot changes the hash.
      h.Add(index);
      AddObject(h, object);
      extra(h, object);
    }
    ++index;
  }
  return h.Value();
}

std::string Hex(std::uint64_t v) {
  std::ostringstream out;
  out << std::hex << v;
  return out.str();
}

}  // namespace

std::string_view FieldName(int field) {
  return field >= 0 && field < kDigestFields ? kNames[static_cast<std::size_t>(field)] : "?";
}

int FieldIndex(std::string_view name) {
  for (int i = 0; i < kDigestFields; ++i) {
    if (kNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

FrameDigest TakeDigest(const CL_GAME& game, int frame) {
  const OBJECT_WORLD& world = game.world;
  const CL_PLAYER& player = world.player;
  FrameDigest d;
  d.frame = frame;
  auto& v = d.values;
  v[kRngGame] = kit::rng::GameGenerator().StateHash();
  v[kRngStd] = kit::rng::StdGenerator().State();
  v[kScore] = static_cast<std::uint32_t>(player.score);
  // Lives are a double, so their bits are stored instead of a rounded value.
  std::memcpy(&v[kLives], &player.hitPoints, sizeof(double));
  v[kStage] = static_cast<std::uint32_t>(game.stageIndex);
  v[kTimer] = static_cast<std::uint32_t>(world.stageTimer);

  Hash p;
  AddObject(p, player);
  p.Add(player.state);
  p.Add(player.slow);
  p.Add(player.autoshot);
  p.Add(player.shotCounter);
  p.Add(player.switchCooldown);
  p.Add(player.item);
  p.Add(player.timeBonus);
  p.Add(player.continuesUsed);
  p.Add(player.realDestroyed);
  p.Add(player.virtualDestroyed);
  p.Add(player.realEnded);
  p.Add(player.virtualEnded);
  v[kPlayer] = p.Value();

  // Used for pools whose objects need nothing beyond AddObject.
  const auto none = [](Hash&, const auto&) {};
  v[kShots] =
      PoolHash(world.shots.objects, [](Hash& h, const CL_SHOT& shot) { h.Add(shot.hitFlag); });
  v[kBullets] = PoolHash(world.bullets.objects, none);
  v[kBits] = PoolHash(world.bits.objects, none);
  v[kEnemies] = PoolHash(world.enemies.objects, [](Hash& h, const CL_ENEMY& enemy) {
    h.Add(enemy.actionCounter);
    h.Add(enemy.random1);
    h.Add(enemy.random2);
  });
  v[kLasers] = PoolHash(world.lasers.objects, AddLaser);
  v[kItems] = PoolHash(world.items.objects, none);
  v[kEffects] = PoolHash(world.effects.effects, none);

  Hash boss;
  // The active flag is always hashed, but the other boss fields only while it is active, so
  // leftovers in an inactive boss never count.
  boss.Add(world.boss.active);
  if (world.boss.active != 0) {
    AddObject(boss, world.boss);
    boss.Add(world.boss.kind);
    boss.Add(world.boss.phaseIndex);
    boss.Add(world.boss.timeLeft);
  }
  v[kBoss] = boss.Value();

  Hash result;
  result.Add(game.resultRunning);
  result.Add(game.resultStep);
  result.Add(game.resultFrame);
  result.Add(game.missionComplete);
  v[kResult] = result.Value();
  return d;
}

std::optional<std::string> FirstDifference(const FrameDigest& expected, const FrameDigest& actual) {
  // A frame mismatch is reported before any field, because comparing fields of different updates
  // would mislead.
  if (expected.frame != actual.frame) {
    return "frame " + std::to_string(expected.frame) + " compared with frame " +
           std::to_string(actual.frame);
  }
  for (int i = 0; i < kDigestFields; ++i) {
    const auto e = expected.values[static_cast<std::size_t>(i)];
    const auto a = actual.values[static_cast<std::size_t>(i)];
    if (e != a) {
      return "frame " + std::to_string(expected.frame) + ": " + std::string(FieldName(i)) +
             " differs (expected " + Hex(e) + ", got " + Hex(a) + ")";
    }
  }
  return std::nullopt;
}

std::optional<std::string> FirstDifference(const std::vector<FrameDigest>& expected,
                                           const std::vector<FrameDigest>& actual) {
  // Both lists are compared only up to the shorter length. For example, with 5 expected and 3
  // actual, n is 3.
  const std::size_t n = expected.size() < actual.size() ? expected.size() : actual.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (auto difference = FirstDifference(expected[i], actual[i])) return difference;
  }
  if (expected.size() == actual.size()) return std::nullopt;
  const bool actualShort = actual.size() < expected.size();
  // Index n is the first update only the longer list has; in the 5-against-3 example, expected[3]
  // is reported as missing.
  const FrameDigest& missing = actualShort ? expected[n] : actual[n];
  return "frame " + std::to_string(missing.frame) + ": " +
         (actualShort ? "missing (the run ended early)" : "not expected (the run went on)");
}

}  // namespace replay_check
