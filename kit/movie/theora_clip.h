#pragma once
// An Ogg Theora clip held in memory and decoded forward frame by frame into RGBA. Other streams
// of the file (sound) are ignored. Not thread-safe: the movie registry drives it from the main
// thread, which also uploads its frames.
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kit::movie {

class TheoraClip {
 public:
  // nullptr when the bytes hold no Theora stream whose headers and first frame decode.
  static std::unique_ptr<TheoraClip> Open(std::vector<std::uint8_t> bytes);
  ~TheoraClip();
  TheoraClip(const TheoraClip&) = delete;
  TheoraClip& operator=(const TheoraClip&) = delete;

  int Width() const { return static_cast<int>(info_.pic_width); }
  int Height() const { return static_cast<int>(info_.pic_height); }
  // The frame shown at a play time.
  std::int64_t FrameAt(std::int64_t timeUs) const;
  // The play time at which a frame starts.
  std::int64_t TimeOfFrame(std::int64_t frame) const;

  // Decodes forward to the frame (never back). True when the picture changed.
  bool AdvanceTo(std::int64_t frame);
  // The clip has no frame after the current one.
  bool Ended() const { return ended_; }
  std::int64_t CurrentFrame() const { return frame_; }
  // The current picture, rows top first, Width() x Height() x 4 bytes; made from the decoded
  // frame when first asked for.
  const std::vector<std::uint8_t>& Rgba();

 private:
  TheoraClip();
  bool ReadHeaders();
  std::optional<ogg_packet> NextPacket();
  bool NextPage(ogg_page* page);
  void ConvertPicture();

  ogg_sync_state sync_{};
  ogg_stream_state stream_{};
  bool haveStream_ = false;
  th_info info_{};
  th_comment comment_{};
  th_dec_ctx* decoder_ = nullptr;
  std::vector<std::uint8_t> firstPacket_;  // the data packet that ended the headers
  bool firstPacketPending_ = false;
  std::int64_t frame_ = -1;
  bool ended_ = false;
  std::vector<std::uint8_t> rgba_;
  bool pictureStale_ = false;  // a frame was decoded since rgba_ was made
};

}  // namespace kit::movie
