// Fuzzes the archive layer's mapping of paths: the lexical full path, the candidate archives and
// the file finally served. The first byte picks the current directory (the root, or a folder a
// few levels down); the rest is one or two paths split at a zero byte, opened one after the other
// so the second may be answered from the layer's cache. On a disk in memory an archive exists for
// every folder named "data", holding a few files whose contents are their names.
// Checked: a full path is absolute and plain ('/' only, no empty, "." or ".." component) and a
// relative path stays at or below the current directory; the disk is asked for a path relative to
// it without ".."; the candidates are the path's folders strictly below the current directory,
// shortest first, up to the first that exists; a path in an archive is served from the shortest
// one only (by its name without regard to case, never from the disk); existence agrees with open.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archive/full_path.h"
#include "archive/log.h"
#include "archive/pak_key.h"
#include "archive/pak_writer.h"
#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "memory_disk.h"

namespace {

fuzz_support::MemoryDisk* g_disk = nullptr;
std::vector<std::uint8_t> g_archive;  // in every folder, as "data.dat"
std::string g_deepDirectory;
std::string g_startDirectory;  // given back after each input: the fuzzer writes relative paths

constexpr const char* kArchiveFiles[] = {"csv/Bgm.csv", "a.txt", "sub/b.txt"};
constexpr const char* kDiskFiles[] = {"notes/readme.txt", "data", "x/data/a.txt"};

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return upper(x) == upper(y); });
}

std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string Slurp(archive::StreamHandle file) {
  std::string out;
  char buffer[64];
  for (std::int64_t n; (n = archive::StreamRead(buffer, 1, sizeof buffer, file)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

void CheckLexical(const archive::LookupPath& lookup, std::string_view path,
                  const std::string& base) {
  const std::string& full = lookup.full;
  if (full.empty() || full[0] != '/' || full.find('\\') != std::string::npos) __builtin_trap();
  if (full != "/") {
    for (const std::string_view part : Components(std::string_view(full).substr(1))) {
      if (part.empty() || part == "." || part == "..") __builtin_trap();
    }
  }
  const bool below = lookup.baseLength != archive::kNotBelowBase;
  const bool underBase = full.size() > base.size() + 1 && full.compare(0, base.size(), base) == 0 &&
                         full[base.size()] == '/';
  const bool relative = path.empty() || (path[0] != '/' && path[0] != '\\');
  if (relative && (!below || !(underBase || full == (base.empty() ? "/" : base)))) __builtin_trap();
  if (!relative && below != underBase) __builtin_trap();
  if (below && lookup.baseLength != base.size()) __builtin_trap();

  const std::string disk = archive::DiskPathOf(lookup);
  if (below) {
    if (disk.empty() || disk[0] == '/') __builtin_trap();
    for (const std::string_view part : Components(disk)) {
      if (part == "..") __builtin_trap();
    }
    if (disk == "." ? underBase : base + "/" + disk != full) __builtin_trap();
  } else if (disk != full) {
    __builtin_trap();
  }
  // The full form names itself.
  const auto again = archive::MakeLookupPath(full.c_str());
  if (!again || again->full != full) __builtin_trap();
}

// The path's folders strictly below the base, shortest first: the candidate archives' stems.
std::vector<std::string> Folders(const archive::LookupPath& lookup, const std::string& base) {
  std::vector<std::string> folders;
  if (lookup.baseLength == archive::kNotBelowBase) return folders;
  for (std::size_t i = base.size() + 1; i < lookup.full.size(); ++i) {
    if (lookup.full[i] == '/') folders.push_back(lookup.full.substr(0, i));
  }
  return folders;
}

bool ArchiveExistsFor(const std::string& stem) {
  return stem.size() >= 5 && stem.compare(stem.size() - 5, 5, "/data") == 0;
}

// fresh: the layer has forgotten its cache and closed its archives, so every candidate up to the
// first that exists is opened; otherwise an archive may be answered from the layer's tables.
void CheckPath(const std::string& path, const std::string& base, bool fresh) {
  g_disk->Forget();
  const auto lookup = archive::MakeLookupPath(path.c_str());
  const archive::StreamHandle file = archive::StreamOpen(path.c_str(), 0, 0, 0);
  const std::string content = file != 0 ? Slurp(file) : std::string();
  if (file != 0 && archive::StreamClose(file) != 0) __builtin_trap();
  if (g_disk->openFiles != 0) __builtin_trap();
  // As the open asked; the existence check below asks again.
  const std::vector<std::string> candidates = g_disk->archiveOpens;
  const std::size_t diskOpens = g_disk->diskOpens.size();
  if (archive::StreamFileExists(path.c_str()) != (file != 0)) __builtin_trap();
  if (!lookup) {
    if (file != 0 || !candidates.empty() || diskOpens != 0) __builtin_trap();
    return;
  }
  CheckLexical(*lookup, path, base);

  const std::vector<std::string> folders = Folders(*lookup, base);
  std::string stem;  // the archive that covers the path, if any
  for (const std::string& folder : folders) {
    if (ArchiveExistsFor(folder)) {
      stem = folder;
      break;
    }
  }
  // Every candidate is one of the folders, none past the covering archive, shortest first.
  std::size_t next = 0;
  for (const std::string& candidate : candidates) {
    if (candidate.size() < 4 || candidate.compare(candidate.size() - 4, 4, ".dat") != 0)
      __builtin_trap();
    const std::string candidateStem = candidate.substr(0, candidate.size() - 4);
    const auto at = std::find(folders.begin() + static_cast<std::ptrdiff_t>(next), folders.end(),
                              candidateStem);
    if (at == folders.end()) __builtin_trap();
    if (fresh && at != folders.begin() + static_cast<std::ptrdiff_t>(next)) __builtin_trap();
    if (!stem.empty() && candidateStem.size() > stem.size()) __builtin_trap();
    next = static_cast<std::size_t>(at - folders.begin()) + 1;
  }
  if (fresh && next != (stem.empty() ? folders.size()
                                     : static_cast<std::size_t>(
                                           std::find(folders.begin(), folders.end(), stem) -
                                           folders.begin()) +
                                           1)) {
    __builtin_trap();
  }

  if (!stem.empty()) {
    if (diskOpens != 0) __builtin_trap();  // a covered path never reaches the disk
    const std::string rest = lookup->full.substr(stem.size() + 1);
    if (!IsAscii(rest)) return;  // double-byte names are the archive's own business
    const char* entry = nullptr;
    for (const char* name : kArchiveFiles) {
      if (EqualNoCase(rest, name)) entry = name;
    }
    if ((file != 0) != (entry != nullptr) || (entry != nullptr && content != entry))
      __builtin_trap();
    return;
  }
  const std::string disk = archive::DiskPathOf(*lookup);
  if (diskOpens != 1 || g_disk->diskOpens[0] != disk) __builtin_trap();
  const bool onDisk = g_disk->files.count(disk) != 0;
  if ((file != 0) != onDisk || (onDisk && content != disk)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  archive::SetLogSink([](std::string_view) {});
  archive::SetArchiveExtension(archive::kGameArchiveExtension);
  archive::SetArchiveKeyString(archive::kGameArchiveKeyString);
  g_startDirectory = std::filesystem::current_path().string();
  g_deepDirectory =
      (std::filesystem::temp_directory_path() / "vxo-fuzz-paths" / "base" / "deep").string();
  std::filesystem::create_directories(g_deepDirectory);

  archive::PakWriter writer;
  std::string error;
  for (const char* name : kArchiveFiles) {
    if (!writer.AddFile(name, {name, name + std::strlen(name)}, &error)) __builtin_trap();
  }
  if (!writer.AddDirectory("empty", &error) ||
      !writer.Build(archive::kGameArchiveKeyString, &g_archive, &error)) {
    __builtin_trap();
  }
  g_disk = new fuzz_support::MemoryDisk();
  g_disk->everyArchiveNamed = "data.dat";
  g_disk->everyArchive = g_archive;
  for (const char* name : kDiskFiles) g_disk->files[name].assign(name, name + std::strlen(name));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string& directory = data[0] % 2 == 0 ? std::string("/") : g_deepDirectory;
  if (::chdir(directory.c_str()) != 0) __builtin_trap();
  const std::string base = directory == "/" ? std::string() : directory;

  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = text.find('\0');
  const std::string first = text.substr(0, split);
  g_disk->Reinstall();
  CheckPath(first, base, true);
  if (split != std::string::npos) {
    const std::string second = text.substr(split + 1);
    CheckPath(second.substr(0, second.find('\0')), base, false);
  }
  if (::chdir(g_startDirectory.c_str()) != 0) __builtin_trap();
  return 0;
}
