#pragma once
// The two pseudo-random generators the game's replays depend on. Both live here and nowhere else.
#include <array>
#include <cstdint>

namespace kit::rng {

// Mersenne Twister MT19937, seeded the 1998 reference way (multiplier 69069): for each of the
// 624 words, word = s & 0xFFFF0000, s = 69069 s + 1, word |= s >> 16, s = 69069 s + 1.
// All 624 outputs are generated at once when the pool runs dry.
class Mt19937 {
 public:
  explicit Mt19937(std::uint32_t seed = 4357) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t Next();             // one tempered 32-bit output
  int Draw(int max);                // 0..max inclusive: high 32 bits of Next() * (max + 1)
  std::uint64_t StateHash() const;  // FNV-1a of the whole state, for replay checkpoints

 private:
  void Generate();
  std::array<std::uint32_t, 624> mt_{};
  int index_ = 624;
};

// The standard C library generator re-made bit-exact: state = state * 214013 + 2531011,
// result (state >> 16) & 0x7FFF.
class StdRand {
 public:
  void Seed(std::uint32_t seed) { state_ = seed; }
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }
  std::uint32_t State() const { return state_; }

 private:
  std::uint32_t state_ = 1;
};

// The kit's generator (the game's GetRand) and the game's stand-in for srand/rand.
void SeedGame(std::uint32_t seed);
int DrawGame(int max);
Mt19937& GameGenerator();
void SeedStd(std::uint32_t seed);
int NextStd();
StdRand& StdGenerator();

}  // namespace kit::rng
