#include "kit/files.h"

#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "archive/pak_decompress.h"
#include "archive/regular_file.h"
#include "archive/stream_functions.h"
#include "kit/base/log.h"
#include "kit/data_source.h"

// The game's main thread, the audio thread and the movie threads all read through here. No lock is
// taken at this level: the archive layer keeps its own tables safe for several threads and holds
// its lock only to find or enter an entry, so a read of the music never waits for the main thread
// to open an archive or unpack a file. A handle is used by one thread at a time.
namespace kit::files {

static_assert(kMaxReadAllBytes == archive::kPakMaxUnpackedSize,
              "a plain file is read whole up to the cap of an unpacked archive entry");

FileHandle Open(const char* path) {
  if (path == nullptr || path[0] == '\0') return kNoFile;
  return archive::StreamOpen(path, 0, 0, 0);
}

void Close(FileHandle file) {
  if (file == kNoFile) return;
  archive::StreamClose(file);
}

std::int64_t Read(FileHandle file, void* buffer, std::int64_t size) {
  if (file == kNoFile || buffer == nullptr || size <= 0) return 0;
  const std::int64_t got = archive::StreamRead(buffer, 1, size, file);
  return got > 0 ? got : 0;
}

int ReadByte(FileHandle file) {
  std::uint8_t byte = 0;
  return Read(file, &byte, 1) == 1 ? byte : -1;
}

int Seek(FileHandle file, std::int64_t offset, int origin) {
  if (file == kNoFile || origin < 0 || origin > 2) return -1;
  return archive::StreamSeek(file, offset, origin) == 0 ? 0 : -1;
}

std::int64_t Tell(FileHandle file) {
  if (file == kNoFile) return 0;
  return archive::StreamTell(file);
}

bool AtEof(FileHandle file) {
  if (file == kNoFile) return true;
  return archive::StreamEof(file) != 0;
}

bool Exists(const char* path) {
  if (path == nullptr || path[0] == '\0') return false;
  return archive::StreamFileExists(path);
}

namespace {

struct ReportedFailures {
  std::mutex mutex;
  std::set<std::string> lines;
};

ReportedFailures& Reported() {
  static ReportedFailures reported;
  return reported;
}

}  // namespace

void ReportUnloadable(const char* path, std::string_view reason) {
  std::string line = "kit: cannot load ";
  line += path != nullptr ? path : "(no path)";
  line += ": ";
  line += reason;
  ReportedFailures& reported = Reported();
  {
    std::lock_guard lock(reported.mutex);
    if (!reported.lines.insert(line).second) return;
  }
  log::Write(line);
}

std::string OpenFailureReason(const char* path) {
  if (path == nullptr || path[0] == '\0') return "no file named";
  // Found by the data reads yet not opened: an entry of an archive whose data cannot be read.
  if (Exists(path)) return "it is there but its data cannot be read";
  const char* what = DescribeWhatIsAt(path);
  if (what == nullptr) {
    // Nothing on the disk either: the archive meant to hold it may be there yet unreadable.
    const std::string unreadable = archive::StreamUnreadableArchive(path);
    if (!unreadable.empty()) {
      return "the archive that would hold it cannot be read (" + unreadable + ")";
    }
    return "no such file";
  }
  if (std::string_view(what) != "a regular file") {
    return std::string("it is ") + what + ", not a regular file";
  }
  // A regular file the open refused (too many files open, no permission): the open's own error.
  const archive::RegularFile opened = archive::OpenRegularFile(path);
  if (opened.error != 0) return std::generic_category().message(opened.error);
  // It opens now: an archive that covers the path lacks it (the disk is never asked then), or
  // whatever stood in the way has passed.
  return "no such file";
}

void ForgetReportedFailures() {
  ReportedFailures& reported = Reported();
  std::lock_guard lock(reported.mutex);
  reported.lines.clear();
}

bool ReadAll(const char* path, std::vector<std::uint8_t>* out) {
  if (out == nullptr) return false;
  const File file(path);
  if (!file) {
    ReportUnloadable(path, OpenFailureReason(path));
    return false;
  }
  // The size comes from seeking to the end, which works the same for plain files and entries of
  // an archive; a file over the cap is refused before anything is allocated for it.
  std::int64_t size = -1;
  if (Seek(file.get(), 0, 2) == 0) size = Tell(file.get());
  if (size < 0 || Seek(file.get(), 0, 0) != 0) {
    ReportUnloadable(path, "its size cannot be told");
    return false;
  }
  if (size > kMaxReadAllBytes) {
    ReportUnloadable(path, std::to_string(size) + " bytes, larger than the " +
                               std::to_string(kMaxReadAllBytes >> 20) + " MiB a file may have");
    return false;
  }
  // Read to the end rather than to the size told: a file that shrinks meanwhile ends early, and
  // one that grows is cut at the cap.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  constexpr std::int64_t kChunk = 64 * 1024;
  for (;;) {
    const std::size_t used = bytes.size();
    const auto room = static_cast<std::int64_t>(kMaxReadAllBytes - static_cast<std::int64_t>(used));
    const std::int64_t want = room < kChunk ? room + 1 : kChunk;
    bytes.resize(used + static_cast<std::size_t>(want));
    const std::int64_t got = Read(file.get(), bytes.data() + used, want);
    bytes.resize(used + static_cast<std::size_t>(got));
    if (static_cast<std::int64_t>(bytes.size()) > kMaxReadAllBytes) {
      ReportUnloadable(
          path, "grew past the " + std::to_string(kMaxReadAllBytes >> 20) + " MiB a file may have");
      return false;
    }
    if (got < want) break;
  }
  *out = std::move(bytes);
  return true;
}

}  // namespace kit::files
