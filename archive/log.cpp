/*
 * Keeps the sink in an atomic function pointer, so a sink can be installed while other threads
 * log.
 */
#include "archive/log.h"

#include <atomic>
#include <cstdio>

namespace archive {
namespace {

void WriteToStderr(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
}

std::atomic<LogSink> g_logSink{&WriteToStderr};

}  // namespace

void SetLogSink(LogSink sink) {
  g_logSink.store(sink ? sink : &WriteToStderr);
}

void LogMessage(std::string_view message) {
  g_logSink.load()(message);
}

}  // namespace archive
