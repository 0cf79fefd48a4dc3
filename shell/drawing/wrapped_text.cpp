#include <string>

#include "kit/text.h"
#include "shell/drawing/screen.h"
#include "shell/drawing/text_format.h"

namespace {
constexpr int kLineSpacing = 16;

// A byte inside a multi-byte character: a line never breaks before it.
bool ContinuesCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}
}  // namespace

void DrawWrappedText(int x, int y, int centre, int lineLength, std::uint32_t colour,
                     const char* format, ...) {
  FormattedText formatted;
  va_list args;
  va_start(args, format);
  FormatTextV(formatted, format, args);
  va_end(args);

  const int limit = lineLength - 1;
  const char* p = formatted.text;
  std::string line;
  for (;;) {
    line.clear();
    while (*p != '\n' && *p != '\0' &&
           (static_cast<int>(line.size()) < limit || ContinuesCharacter(*p))) {
      line += *p++;
    }
    // A full line takes the character that stopped it along, every byte of it, so no character is
    // ever split across two lines; the skip below consumes it (or the line feed).
    std::size_t skip = 1;
    if (static_cast<int>(line.size()) >= limit && *p != '\n' && *p != '\0') {
      line += *p;
      while (ContinuesCharacter(p[skip])) line += p[skip++];
    }

    int drawX = x;
    if (centre) drawX = x - kit::text::StringWidth(line.c_str()) / 2;
    kit::text::DrawString(drawX, y, line.c_str(), colour, 0);
    y += kLineSpacing;
    if (*p == '\0') break;
    p += skip;
  }
}
