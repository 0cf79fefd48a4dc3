#pragma once
// The drawing kit's one way of formatting text: into a 1024-byte buffer, longer output cut.
#include <cstdarg>
#include <cstdio>

constexpr int kTextBufferSize = 1024;

struct FormattedText {
  char text[kTextBufferSize];
};

inline void FormatTextV(FormattedText& out, const char* format, va_list args) {
  if (std::vsnprintf(out.text, sizeof out.text, format, args) < 0) out.text[0] = '\0';
}
