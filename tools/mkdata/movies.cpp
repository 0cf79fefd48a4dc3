/*
 * Renders two short announcement clips frame by frame and encodes them as Ogg Theora. Each clip
 * function styles its title texts once, then draws kFrames pictures kSize pixels square with the
 * raster helpers. It hands every frame to a TheoraWriter in order and marks the last one. The
 * writer converts each frame to YCbCr 4:2:0, encodes it and collects Ogg pages in memory, and
 * MakeMovies writes the two byte streams to the output tree.
 */
#include "tools/mkdata/movies.h"

#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "tools/mkdata/raster.h"

namespace mkdata {
namespace {

constexpr int kSize = 480;
constexpr int kFps = 30;
// At 30 frames per second, the last frame's time is 134 / 30, about 4.47 s.
constexpr int kFrames = 135;  // 4.5 seconds
constexpr float kPi = std::numbers::pi_v<float>;

class TheoraWriter {
 public:
  // serial identifies the Ogg logical stream; each clip passes its own.
  TheoraWriter(int serial) {
    th_info_init(&info_);
    info_.frame_width = kSize;
    info_.frame_height = kSize;
    info_.pic_width = kSize;
    info_.pic_height = kSize;
    info_.pic_x = 0;
    info_.pic_y = 0;
    info_.fps_numerator = kFps;
    info_.fps_denominator = 1;
    info_.aspect_numerator = 1;
    info_.aspect_denominator = 1;
    info_.colorspace = TH_CS_UNSPECIFIED;
    info_.pixel_fmt = TH_PF_420;
    info_.target_bitrate = 0;
    // With target_bitrate 0 the encoder runs in quality mode, on libtheora's 0 to 63 quality
    // scale. A granule shift of 6 allows at most 64 frames between keyframes.
    info_.quality = 40;
    info_.keyframe_granule_shift = 6;
    encoder_ = th_encode_alloc(&info_);
    if (!encoder_) throw std::runtime_error("libtheoraenc refuses the clip settings");
    th_comment_init(&comment_);
    ogg_stream_init(&stream_, serial);
    ogg_packet packet;
    // Header packets come out until flushheader returns 0, and each one is flushed before any
    // frame data follows.
    while (th_encode_flushheader(encoder_, &comment_, &packet) > 0) {
      ogg_stream_packetin(&stream_, &packet);
      // The first header gets a page of its own, as players expect.
      ogg_page page;
      while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
    }
  }
  ~TheoraWriter() {
    ogg_stream_clear(&stream_);
    th_comment_clear(&comment_);
    th_encode_free(encoder_);
    th_info_clear(&info_);
  }
  TheoraWriter(const TheoraWriter&) = delete;
  TheoraWriter& operator=(const TheoraWriter&) = delete;

  // picture must be at least kSize by kSize, because At reads it without bounds checks. Setting
  // last ends the stream.
  void Frame(const Image& picture, bool last) {
    std::vector<unsigned char> y(kSize * kSize), cb(kSize * kSize / 4), cr(kSize * kSize / 4);
    auto byte = [](float v) {
      return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L));
    };
    for (int j = 0; j < kSize; ++j)
      for (int i = 0; i < kSize; ++i) {
        const Rgba& p = picture.At(i, j);
        // Colour is multiplied by alpha, so transparent areas come out black.
        float r = std::clamp(p.r * p.a, 0.0f, 1.0f) * 255,
              g = std::clamp(p.g * p.a, 0.0f, 1.0f) * 255,
              b = std::clamp(p.b * p.a, 0.0f, 1.0f) * 255;
        // These are BT.601 studio-range coefficients. White (255, 255, 255) gives Y = 16 + 219 =
        // 235 and Cb = Cr = 128, and black gives Y = 16.
        y[j * kSize + i] = byte(16 + (65.481f * r + 128.553f * g + 24.966f * b) / 255);
        // Chroma takes the top-left pixel of each 2x2 block, without averaging.
        if (i % 2 == 0 && j % 2 == 0) {
          cb[(j / 2) * (kSize / 2) + i / 2] =
              byte(128 + (-37.797f * r - 74.203f * g + 112.0f * b) / 255);
          cr[(j / 2) * (kSize / 2) + i / 2] =
              byte(128 + (112.0f * r - 93.786f * g - 18.214f * b) / 255);
        }
      }
    th_ycbcr_buffer planes;
    planes[0] = {kSize, kSize, kSize, y.data()};
    planes[1] = {kSize / 2, kSize / 2, kSize / 2, cb.data()};
    planes[2] = {kSize / 2, kSize / 2, kSize / 2, cr.data()};
    if (th_encode_ycbcr_in(encoder_, planes) != 0)
      throw std::runtime_error("libtheoraenc refused a frame");
    ogg_packet packet;
    // With last set, the encoder marks the final packet as the end of the stream. pageout only
    // emits full pages, so partial data stays buffered until the flush below.
    while (th_encode_packetout(encoder_, last ? 1 : 0, &packet) > 0) {
      ogg_stream_packetin(&stream_, &packet);
      ogg_page page;
      while (ogg_stream_pageout(&stream_, &page) != 0) Append(page);
    }
    if (last) {
      ogg_page page;
      while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
    }
  }
  // Moves the collected stream out; it is complete only after a frame with last set.
  std::vector<std::uint8_t> Bytes() { return std::move(out_); }

 private:
  void Append(const ogg_page& page) {
    out_.insert(out_.end(), page.header, page.header + page.header_len);
    out_.insert(out_.end(), page.body, page.body + page.body_len);
  }
  th_info info_;
  th_comment comment_;
  th_enc_ctx* encoder_ = nullptr;
  ogg_stream_state stream_;
  std::vector<std::uint8_t> out_;
};

Image Backdrop(Rgba base) {
  Image img(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) img.At(x, y) = base;
  return img;
}

// The source's alpha is scaled by alpha, so 0 draws nothing and 1 pastes it unchanged. The source
// is centred horizontally on the frame and vertically on cy.
void PasteCentred(Image& target, const Image& src, float alpha, int cy) {
  Image faded = src;
  for (int y = 0; y < faded.height(); ++y)
    for (int x = 0; x < faded.width(); ++x) faded.At(x, y).a *= alpha;
  target.Paste(faded, (kSize - src.width()) / 2, cy - src.height() / 2);
}

Image Title(TextRenderer& text, const char* s, int size, Rgba top, Rgba bottom, Rgba halo) {
  Image mask = text.Mask(Face::kSansBold, size, s);
  // Title text gets a gradient and a halo but no outline, since the outline colour is transparent
  // and its width is zero.
  return StyleText(mask, VerticalGradient(top, bottom, mask.height() * 0.2f, mask.height() * 0.6f),
                   MakeRgba(0, 0, 0, 0), 0, halo, 4, 10);
}

// The stage clip: a scrolling blue grid, a scan line sweeping down, "MISSION START" closing in.
std::vector<std::uint8_t> StageClip(TextRenderer& text) {
  TheoraWriter writer(0x56584F50);
  Image word = Title(text, "MISSION START", 44, MakeRgba(1, 1, 1), MakeRgba(0.5f, 0.75f, 1),
                     MakeRgba(0.3f, 0.5f, 1, 0.9f));
  Image sub = Title(text, "LAYER LINK ESTABLISHED", 20, MakeRgba(0.8f, 1, 1),
                    MakeRgba(0.4f, 0.9f, 1), MakeRgba(0.2f, 0.6f, 1, 0.7f));
  for (int f = 0; f < kFrames; ++f) {
    float t = f / static_cast<float>(kFps);
    Image frame = Backdrop(MakeRgba(0.01f, 0.02f, 0.06f));
    // The grid slides down at 60 px/s and wraps every 40 px. Rows for k from -1 to 12 cover -40 to
    // 520, so the frame is filled at every scroll position. The vertical lines at k * 40 stay
    // still.
    float scroll = std::fmod(t * 60, 40.0f);
    for (int k = -1; k < 13; ++k) {
      float y = k * 40 + scroll;
      AddGlowLine(frame, {0, y}, {480, y}, 0.8f, MakeRgba(0.1f, 0.3f, 0.7f), 0.6f);
      AddGlowLine(frame, {k * 40.0f, 0}, {k * 40.0f, 480}, 0.8f, MakeRgba(0.1f, 0.3f, 0.7f), 0.6f);
    }
    // The scan line moves at 200 px/s from -40 to 520, repeating every 2.8 s, so it enters and
    // leaves entirely off screen.
    float scan = std::fmod(t * 200, 560.0f) - 40;
    AddGlowLine(frame, {0, scan}, {480, scan}, 6, MakeRgba(0.3f, 0.7f, 1), 0.8f);
    // in goes from 0 to 1 between 0.5 s and 1.3 s. Over that time the ring shrinks from radius 550
    // to 150 while the title fades in.
    float in = std::clamp((t - 0.5f) / 0.8f, 0.0f, 1.0f);
    float ring = 400 * (1 - in) + 150;
    FillRing(frame, 240, 240, ring - 2, ring, Flat(MakeRgba(0.4f, 0.8f, 1, 0.7f)));
    PasteCentred(frame, word, in, 220);
    PasteCentred(frame, sub, std::clamp((t - 1.5f) / 0.5f, 0.0f, 1.0f), 280);
    writer.Frame(frame, f == kFrames - 1);
  }
  return writer.Bytes();
}

// The boss clip: red hazard rings turning about a pulsing core, "WARNING" flashing.
std::vector<std::uint8_t> BossClip(TextRenderer& text) {
  TheoraWriter writer(0x56584F51);
  Image word = Title(text, "WARNING", 64, MakeRgba(1, 0.9f, 0.8f), MakeRgba(1, 0.25f, 0.1f),
                     MakeRgba(1, 0.2f, 0.1f, 0.9f));
  Image sub = Title(text, "HUGE VEXEL SIGNATURE APPROACHING", 18, MakeRgba(1, 0.9f, 0.8f),
                    MakeRgba(1, 0.5f, 0.3f), MakeRgba(1, 0.3f, 0.1f, 0.6f));
  for (int f = 0; f < kFrames; ++f) {
    float t = f / static_cast<float>(kFps);
    Image frame = Backdrop(MakeRgba(0.08f, 0.0f, 0.01f));
    for (int band = 0; band < 2; ++band) {
      // Two 40-pixel hazard bands, at y 40..79 and 400..439, carry 20-pixel diagonal stripes that
      // move at 120 px/s.
      float y0 = band ? 400 : 40;
      for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < 40; ++y)
          if (static_cast<int>((x + y + t * 120) / 20) % 2 == 0)
            frame.At(x, static_cast<int>(y0) + y) = MakeRgba(0.7f, 0.1f, 0.05f);
    }
    for (int k = 0; k < 3; ++k) {
      // The rings have radii 90, 135 and 180. Odd k turns at -1.5 rad/s and even k at 1 rad/s,
      // each offset by k radians.
      float r = 90.0f + 45 * k, a0 = t * (k % 2 ? -1.5f : 1.0f) + k;
      for (int s = 0; s < 6; ++s) {
        // Each ring has six arcs, pi/3 apart, each a straight chord over 0.6 rad, which leaves
        // gaps of about 0.45 rad.
        float a = a0 + s * kPi / 3;
        AddGlowLine(frame, {240 + r * std::cos(a), 240 + r * std::sin(a)},
                    {240 + r * std::cos(a + 0.6f), 240 + r * std::sin(a + 0.6f)}, 2.5f,
                    MakeRgba(1, 0.3f, 0.15f), 0.9f);
      }
    }
    // pulse swings between 0 and 1 at 1.5 Hz, driving the glow radius from 40 to 60 and its
    // strength from 0.6 to 1.
    float pulse = 0.5f + 0.5f * std::sin(t * 2 * kPi * 1.5f);
    AddGlow(frame, 240, 240, 40 + 20 * pulse, MakeRgba(1, 0.3f, 0.1f), 0.6f + 0.4f * pulse);
    // In every 0.8 s, the word shows at full strength for 0.5 s and at 0.35 for 0.3 s. A 0.3 s
    // fade-in precedes this.
    float flash = std::fmod(t, 0.8f) < 0.5f ? 1.0f : 0.35f;
    PasteCentred(frame, word, flash * std::clamp(t / 0.3f, 0.0f, 1.0f), 240);
    PasteCentred(frame, sub, std::clamp((t - 1.0f) / 0.5f, 0.0f, 1.0f), 330);
    writer.Frame(frame, f == kFrames - 1);
  }
  return writer.Bytes();
}

}  // namespace

void MakeMovies(TextRenderer& text, const OutputTree& tree) {
  // Each clip is rendered and encoded entirely in memory before its file is written.
  tree.Write("data3/movie/stage.ogv", StageClip(text));
  tree.Write("data3/movie/boss.ogv", BossClip(text));
}

}  // namespace mkdata
