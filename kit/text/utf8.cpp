#include "kit/text/utf8.h"

namespace kit::utf8 {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0u) == 0x80u;
}

// The length a lead byte announces, or 1 for a byte that leads nothing.
std::size_t AnnouncedLength(unsigned char lead) {
  if (lead < 0x80u) return 1;
  if (lead >= 0xC2u && lead <= 0xDFu) return 2;
  if (lead >= 0xE0u && lead <= 0xEFu) return 3;
  if (lead >= 0xF0u && lead <= 0xF4u) return 4;
  return 1;
}

}  // namespace

std::size_t CharLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const std::size_t length = AnnouncedLength(static_cast<unsigned char>(text[at]));
  if (length > text.size() - at) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
  }
  return length;
}

std::size_t PreviousCharStart(std::string_view text, std::size_t at) {
  // Texts are short lines: walking from the start is the one way that agrees with CharLength
  // about stray bytes.
  std::size_t start = 0;
  for (std::size_t i = 0; i < at && i < text.size(); i += CharLength(text, i)) start = i;
  return start;
}

std::size_t PrefixThatFits(std::string_view text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + CharLength(text, end);
    if (next > maxBytes) break;
    end = next;
  }
  return end;
}

}  // namespace kit::utf8
