#include "kit/movie/theora_clip.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kit::movie {
namespace {

// Coded frames (and so pictures) larger than this are refused: far beyond any clip of the game.
constexpr std::uint32_t kMaxSide = 4096;

std::uint8_t Clamp255(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// value * numerator / denominator (all >= 0, denominator > 0) in 128 bits: the header's frame
// rate terms are 32-bit each, so the product overflows 64 bits long before the quotient would.
// A quotient past the 64-bit range is held at its largest value.
std::int64_t ScaleTime(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
  const __int128 quotient = static_cast<__int128>(value) * numerator / denominator;
  return quotient > std::numeric_limits<std::int64_t>::max()
             ? std::numeric_limits<std::int64_t>::max()
             : static_cast<std::int64_t>(quotient);
}

}  // namespace

TheoraClip::TheoraClip() {
  ogg_sync_init(&sync_);
  th_info_init(&info_);
  th_comment_init(&comment_);
}

TheoraClip::~TheoraClip() {
  if (decoder_ != nullptr) th_decode_free(decoder_);
  if (haveStream_) ogg_stream_clear(&stream_);
  th_comment_clear(&comment_);
  th_info_clear(&info_);
  ogg_sync_clear(&sync_);
}

std::unique_ptr<TheoraClip> TheoraClip::Open(std::vector<std::uint8_t> bytes) {
  std::unique_ptr<TheoraClip> clip(new TheoraClip());
  // The whole file is handed to the page reader at once; it keeps its own copy.
  char* buffer = ogg_sync_buffer(&clip->sync_, static_cast<long>(bytes.size()));
  if (buffer == nullptr) return nullptr;
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&clip->sync_, static_cast<long>(bytes.size()));
  if (!clip->ReadHeaders()) return nullptr;
  clip->rgba_.assign(static_cast<std::size_t>(clip->Width()) * clip->Height() * 4, 0);
  if (!clip->AdvanceTo(0) || clip->frame_ != 0) return nullptr;
  return clip;
}

bool TheoraClip::NextPage(ogg_page* page) {
  for (;;) {
    const int result = ogg_sync_pageout(&sync_, page);
    if (result == 1) return true;
    if (result == 0) return false;  // everything was handed over at once: this is the end
    // result < 0: bytes skipped to resynchronise; go on.
  }
}

bool TheoraClip::ReadHeaders() {
  th_setup_info* setup = nullptr;
  bool headersDone = false;
  ogg_page page;
  while (!headersDone && NextPage(&page)) {
    if (!haveStream_) {
      if (ogg_page_bos(&page) == 0) return false;  // past the first pages without Theora
      ogg_stream_state candidate;
      ogg_stream_init(&candidate, ogg_page_serialno(&page));
      ogg_stream_pagein(&candidate, &page);
      ogg_packet packet;
      if (ogg_stream_packetout(&candidate, &packet) == 1 &&
          th_decode_headerin(&info_, &comment_, &setup, &packet) > 0) {
        stream_ = candidate;
        haveStream_ = true;
      } else {
        ogg_stream_clear(&candidate);
      }
      continue;
    }
    if (ogg_page_serialno(&page) != stream_.serialno) continue;
    ogg_stream_pagein(&stream_, &page);
    ogg_packet packet;
    for (int got; !headersDone && (got = ogg_stream_packetout(&stream_, &packet)) != 0;) {
      if (got < 0) continue;
      const int result = th_decode_headerin(&info_, &comment_, &setup, &packet);
      if (result < 0) {
        th_setup_free(setup);
        return false;
      }
      if (result == 0) {  // the first frame's packet
        firstPacket_.assign(packet.packet, packet.packet + packet.bytes);
        firstPacketPending_ = true;
        headersDone = true;
      }
    }
  }
  // The coded frame is what the decoder allocates (several times over), so it is held to the
  // limit as well as the picture cropped from it: a header may claim a frame of a million pixels
  // a side around a small picture.
  const bool sizeOk = info_.pic_width > 0 && info_.pic_height > 0 &&
                      info_.frame_width <= kMaxSide && info_.frame_height <= kMaxSide &&
                      info_.pic_x + info_.pic_width <= info_.frame_width &&
                      info_.pic_y + info_.pic_height <= info_.frame_height;
  if (headersDone && setup != nullptr && sizeOk && info_.fps_numerator > 0 &&
      info_.fps_denominator > 0) {
    decoder_ = th_decode_alloc(&info_, setup);
  }
  th_setup_free(setup);
  return decoder_ != nullptr;
}

std::optional<ogg_packet> TheoraClip::NextPacket() {
  ogg_packet packet{};
  if (firstPacketPending_) {
    firstPacketPending_ = false;
    packet.packet = firstPacket_.data();
    packet.bytes = static_cast<long>(firstPacket_.size());
    return packet;
  }
  for (;;) {
    const int got = ogg_stream_packetout(&stream_, &packet);
    if (got == 1) return packet;
    if (got < 0) continue;  // a gap in the stream
    ogg_page page;
    do {
      if (!NextPage(&page)) return std::nullopt;
    } while (ogg_page_serialno(&page) != stream_.serialno);
    ogg_stream_pagein(&stream_, &page);
  }
}

bool TheoraClip::AdvanceTo(std::int64_t frame) {
  bool changed = false;
  while (frame_ < frame && !ended_) {
    const std::optional<ogg_packet> packet = NextPacket();
    if (!packet) {
      ended_ = true;
      break;
    }
    ogg_packet in = *packet;
    // Each packet is one frame's time; a duplicate or undecodable one keeps the picture.
    if (th_decode_packetin(decoder_, &in, nullptr) == 0) changed = true;
    ++frame_;
  }
  if (changed) pictureStale_ = true;
  return changed;
}

const std::vector<std::uint8_t>& TheoraClip::Rgba() {
  if (pictureStale_) {
    ConvertPicture();
    pictureStale_ = false;
  }
  return rgba_;
}

std::int64_t TheoraClip::FrameAt(std::int64_t timeUs) const {
  return ScaleTime(timeUs, info_.fps_numerator,
                   static_cast<std::int64_t>(info_.fps_denominator) * 1000000);
}

std::int64_t TheoraClip::TimeOfFrame(std::int64_t frame) const {
  return ScaleTime(frame, static_cast<std::int64_t>(info_.fps_denominator) * 1000000,
                   info_.fps_numerator);
}

void TheoraClip::ConvertPicture() {
  th_ycbcr_buffer planes;
  if (th_decode_ycbcr_out(decoder_, planes) != 0) return;
  const int xShift = info_.pixel_fmt == TH_PF_444 ? 0 : 1;
  const int yShift = info_.pixel_fmt == TH_PF_420 ? 1 : 0;
  const int width = Width();
  const int height = Height();
  std::uint8_t* out = rgba_.data();
  for (int j = 0; j < height; ++j) {
    const int y = static_cast<int>(info_.pic_y) + j;
    const std::uint8_t* luma = planes[0].data + static_cast<std::ptrdiff_t>(y) * planes[0].stride;
    const std::uint8_t* cb =
        planes[1].data + static_cast<std::ptrdiff_t>(y >> yShift) * planes[1].stride;
    const std::uint8_t* cr =
        planes[2].data + static_cast<std::ptrdiff_t>(y >> yShift) * planes[2].stride;
    for (int i = 0; i < width; ++i) {
      const int x = static_cast<int>(info_.pic_x) + i;
      // BT.601, video range, in 16.16 fixed point.
      const int c = 76309 * (luma[x] - 16);
      const int d = cb[x >> xShift] - 128;
      const int e = cr[x >> xShift] - 128;
      *out++ = Clamp255((c + 104597 * e + 32768) >> 16);
      *out++ = Clamp255((c - 25675 * d - 53279 * e + 32768) >> 16);
      *out++ = Clamp255((c + 132201 * d + 32768) >> 16);
      *out++ = 255;
    }
  }
}

}  // namespace kit::movie
