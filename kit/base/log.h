#pragma once
// The kit's own log: messages go to stderr, one per line.
#include <string_view>

namespace kit::log {

void Write(std::string_view message);
// printf-style convenience; messages longer than 1 KiB are cut.
void Writef(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Silences stderr output (tests that provoke errors on purpose).
void SetQuiet(bool quiet);

}  // namespace kit::log
