#pragma once
// Where the archive layer's messages go. The layer sits below the kit and cannot call its log, so
// the kit installs a sink at start-up; until then (and in tools and tests) messages go to stderr.
#include <string_view>

namespace archive {

using LogSink = void (*)(std::string_view message);

// Installs the sink (thread-safe); nullptr restores stderr.
void SetLogSink(LogSink sink);
void LogMessage(std::string_view message);

}  // namespace archive
