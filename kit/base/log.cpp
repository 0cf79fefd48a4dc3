/*
 * Sends messages to stderr, ending each with one newline unless it already has one; an atomic flag
 * lets any thread silence output.
 */
#include "kit/base/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace kit::log {
namespace {
std::atomic<bool> g_quiet{false};
}

void Write(std::string_view message) {
  if (g_quiet.load()) return;
  std::fwrite(message.data(), 1, message.size(), stderr);
  if (message.empty() || message.back() != '\n') std::fputc('\n', stderr);
}

void Writef(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts longer output to 1023 characters plus the terminator.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  Write(buffer);
}

void SetQuiet(bool quiet) {
  g_quiet.store(quiet);
}

}  // namespace kit::log
