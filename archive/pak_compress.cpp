#include "archive/pak_compress.h"

#include <algorithm>
#include <array>
#include <bit>

#include "archive/little_endian.h"
#include "archive/pak_decompress.h"

namespace archive {
namespace {

// Greedy matching over hash chains of 4-byte prefixes in a 1 MiB window: the data set is small
// files, and a packer that is quick beats one that saves the last few percent.
constexpr unsigned kHashBits = 16;
constexpr std::size_t kWindowBits = 20;
constexpr std::size_t kWindowSize = std::size_t{1} << kWindowBits;
constexpr int kMaxChainSteps = 48;
constexpr std::int64_t kNoPosition = -1;

// Read little-endian whatever the host's byte order, so the same data give the same archive
// on every machine.
std::uint32_t HashAt(const std::uint8_t* p) {
  return (LoadU32(p) * 2654435761u) >> (32 - kHashBits);
}

std::size_t DistanceFieldBytes(std::size_t distance) {
  const std::size_t field = distance - 1;
  return field < 0x100 ? 1 : field < 0x10000 ? 2 : 3;
}

// Bytes a match costs in the stream: escape, code byte, optional extension, distance field.
std::size_t MatchCost(std::size_t length, std::size_t distance) {
  return 2 + ((length - kPakMinMatch) >= kPakShortLengthCount ? 1 : 0) +
         DistanceFieldBytes(distance);
}

class Encoder {
 public:
  Encoder(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>* out)
      : data_(data), size_(size), out_(out), escape_(PakChooseEscape(data, size)) {
    head_.fill(kNoPosition);
    previous_.assign(std::min(std::bit_ceil(std::max<std::size_t>(size, 1)), kWindowSize),
                     kNoPosition);
  }

  std::uint8_t escape() const { return escape_; }

  void Run() {
    std::size_t pos = 0;
    while (pos < size_) {
      std::size_t distance = 0;
      const std::size_t length = LongestMatch(pos, &distance);
      if (length >= kPakMinMatch && MatchCost(length, distance) < LiteralCost(pos, length)) {
        EmitMatch(length, distance);
        for (std::size_t i = 0; i < length; ++i) Insert(pos + i);
        pos += length;
      } else {
        EmitLiteral(data_[pos]);
        Insert(pos);
        ++pos;
      }
    }
  }

 private:
  void Insert(std::size_t pos) {
    if (pos + 4 > size_) return;
    const std::uint32_t h = HashAt(data_ + pos);
    previous_[pos & (previous_.size() - 1)] = head_[h];
    head_[h] = static_cast<std::int64_t>(pos);
  }

  std::size_t LongestMatch(std::size_t pos, std::size_t* bestDistance) const {
    if (pos + kPakMinMatch > size_) return 0;
    const std::size_t limit = std::min(kPakMaxMatch, size_ - pos);
    std::size_t best = 0;
    std::int64_t candidate = head_[HashAt(data_ + pos)];
    for (int step = 0; step < kMaxChainSteps && candidate != kNoPosition; ++step) {
      const auto from = static_cast<std::size_t>(candidate);
      const std::size_t distance = pos - from;
      if (distance > previous_.size() || distance > kPakMaxDistance) break;
      if (data_[from + best] == data_[pos + best]) {
        std::size_t n = 0;
        while (n < limit && data_[from + n] == data_[pos + n]) ++n;
        if (n > best) {
          best = n;
          *bestDistance = distance;
          if (n == limit) break;
        }
      }
      const std::int64_t next = previous_[from & (previous_.size() - 1)];
      if (next >= candidate) break;  // the slot was reused by a newer position
      candidate = next;
    }
    return best;
  }

  std::size_t LiteralCost(std::size_t pos, std::size_t length) const {
    std::size_t cost = length;
    for (std::size_t i = 0; i < length; ++i) cost += data_[pos + i] == escape_ ? 1 : 0;
    return cost;
  }

  void EmitLiteral(std::uint8_t c) {
    out_->push_back(c);
    if (c == escape_) out_->push_back(escape_);
  }

  void EmitMatch(std::size_t length, std::size_t distance) {
    const std::size_t code = length - kPakMinMatch;
    const std::size_t fieldBytes = DistanceFieldBytes(distance);
    const bool extended = code >= kPakShortLengthCount;
    unsigned m = static_cast<unsigned>(((code % kPakShortLengthCount) << kPakShortLengthShift) |
                                       (extended ? kPakExtendedLengthFlag : 0) | (fieldBytes - 1));
    // The reader lowers every code byte above the escape by one; the escape value itself means a
    // literal escape. Kind 3 is never used, so m + 1 stays within a byte.
    if (m >= escape_) ++m;
    out_->push_back(escape_);
    out_->push_back(static_cast<std::uint8_t>(m));
    if (extended) out_->push_back(static_cast<std::uint8_t>(code / kPakShortLengthCount));
    const std::size_t field = distance - 1;
    for (std::size_t i = 0; i < fieldBytes; ++i)
      out_->push_back(static_cast<std::uint8_t>(field >> (8 * i)));
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::vector<std::uint8_t>* out_;
  std::uint8_t escape_;
  std::array<std::int64_t, std::size_t{1} << kHashBits> head_;
  std::vector<std::int64_t> previous_;
};

}  // namespace

std::uint8_t PakChooseEscape(const std::uint8_t* data, std::size_t size) {
  std::array<std::size_t, 256> counts{};
  for (std::size_t i = 0; i < size; ++i) ++counts[data[i]];
  std::size_t best = 0;
  for (std::size_t v = 1; v < 256; ++v) {
    if (counts[v] < counts[best]) best = v;
  }
  return static_cast<std::uint8_t>(best);
}

std::vector<std::uint8_t> PakCompress(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out;
  if (size > kPakMaxUnpackedSize) return out;
  out.reserve(kPakPackedHeaderSize + size + size / 16);
  out.resize(kPakPackedHeaderSize);
  Encoder encoder(data, size, &out);
  encoder.Run();
  StoreU32(out.data(), static_cast<std::uint32_t>(size));
  StoreU32(out.data() + 4, static_cast<std::uint32_t>(out.size()));
  out[8] = encoder.escape();
  return out;
}

}  // namespace archive
