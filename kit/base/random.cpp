/*
 * Implements the two replay generators and holds one process-wide instance of each, created on
 * first use as function-local statics. The free functions seed and draw from those instances, so
 * every result depends on the seed and on how many draws came before it.
 */
#include "kit/base/random.h"

namespace kit::rng {

void Mt19937::Seed(std::uint32_t seed) {
  std::uint32_t s = seed;
  for (auto& word : mt_) {
    word = s & 0xFFFF0000u;
    s = 69069u * s + 1u;
    word |= s >> 16;
    s = 69069u * s + 1u;
  }
  // Forces a full Generate on the first Next after seeding.
  index_ = 624;
}

void Mt19937::Generate() {
  constexpr std::uint32_t kUpper = 0x80000000u, kLower = 0x7FFFFFFFu, kMatrix = 0x9908B0DFu;
  for (int i = 0; i < 624; ++i) {
    // The % 624 wraps the neighbour indices past the end of the pool.
    const std::uint32_t y = (mt_[i] & kUpper) | (mt_[(i + 1) % 624] & kLower);
    mt_[i] = mt_[(i + 397) % 624] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
  }
  index_ = 0;
}

std::uint32_t Mt19937::Next() {
  if (index_ >= 624) Generate();
  std::uint32_t y = mt_[index_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

int Mt19937::Draw(int max) {
  const std::uint64_t wide =
      static_cast<std::uint64_t>(Next()) * (static_cast<std::uint64_t>(max) + 1u);
  // Scales instead of taking a remainder: Draw(5) with Next() = 0x80000000 gives (2^31 * 6) >> 32
  // = 3.
  return static_cast<int>(wide >> 32);
}

std::uint64_t Mt19937::StateHash() const {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::uint32_t v) {
    for (int b = 0; b < 4; ++b) {
      h ^= (v >> (8 * b)) & 0xFFu;
      h *= 1099511628211ull;
    }
  };
  for (std::uint32_t w : mt_) mix(w);
  mix(static_cast<std::uint32_t>(index_));
  return h;
}

namespace {
Mt19937& GameMt() {
  static Mt19937 generator;
  return generator;
}
StdRand& GameStd() {
  static StdRand generator;
  return generator;
}
}  // namespace

void SeedGame(std::uint32_t seed) {
  GameMt().Seed(seed);
}
int DrawGame(int max) {
  return GameMt().Draw(max);
}
Mt19937& GameGenerator() {
  return GameMt();
}
void SeedStd(std::uint32_t seed) {
  GameStd().Seed(seed);
}
int NextStd() {
  return GameStd().Next();
}
StdRand& StdGenerator() {
  return GameStd();
}

}  // namespace kit::rng
