/*
 * Turns a caller's path into the layer's absolute '/'-separated form, resolving "." and ".." on
 * the text alone without asking the disk. MakeLookupPath reads the current directory, resolves
 * components with AppendComponents, joins them with JoinPath and records how much of the result is
 * the current directory. DiskPathOf turns that record back into what the disk is asked for.
 */
#include "archive/full_path.h"

#include <unistd.h>

#include <climits>
#include <string_view>
#include <vector>

namespace archive {
namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

std::optional<std::string> CurrentDirectory() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return std::nullopt;
  return std::string(buffer);
}

// Appends the components of text to parts, resolving "." and ".." (which stops at the start of
// parts). False for an over-long component.
bool AppendComponents(std::string_view text, std::vector<std::string_view>* parts) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSeparator(text[i])) ++i;
    std::size_t end = i;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string_view part = text.substr(i, end - i);
    i = end;
    if (part.empty() || part == ".") continue;
    if (part.size() > kMaxComponentLength) return false;
    if (part == "..") {
      if (!parts->empty()) parts->pop_back();
      continue;
    }
    parts->push_back(part);
  }
  return true;
}

// The prefix followed by "/part" for each part, or "/" when that is empty. Built by appending to
// one fresh string, never by assigning over one that already holds text.
std::string JoinPath(std::string_view prefix, const std::vector<std::string_view>& parts) {
  std::size_t size = prefix.size();
  for (const auto part : parts) size += 1 + part.size();
  if (size == 0) return std::string(1, '/');
  std::string joined;
  joined.reserve(size);
  joined.append(prefix);
  for (const auto part : parts) {
    joined.push_back('/');
    joined.append(part);
  }
  return joined;
}

}  // namespace

std::optional<LookupPath> MakeLookupPath(const char* path) {
  const auto cwd = CurrentDirectory();
  if (!cwd || path == nullptr) return std::nullopt;
  const std::string_view text(path);
  // The root counts as length 0, so joining it gives "/a", not "//a".
  const std::size_t baseLength = *cwd == "/" ? 0 : cwd->size();

  std::vector<std::string_view> parts;
  if (!AppendComponents(text, &parts)) return std::nullopt;
  LookupPath out;
  if (!text.empty() && IsSeparator(text.front())) {
    out.full = JoinPath({}, parts);
    // Below means strictly longer, with a separator right after the base. With the current
    // directory "/home/g", "/home/game/x" is not below, and neither is "/home/g" itself.
    const bool below = out.full.size() > baseLength + 1 && out.full[baseLength] == '/' &&
                       out.full.compare(0, baseLength, *cwd, 0, baseLength) == 0;
    out.baseLength = below ? baseLength : kNotBelowBase;
  } else {
    // Components are resolved before the current directory is put in front, so ".." can drop only
    // components of the given path.
    out.full = JoinPath(std::string_view(*cwd).substr(0, baseLength), parts);
    out.baseLength = baseLength;
  }
  if (out.full.size() > kMaxPathLength) return std::nullopt;
  return out;
}

std::string DiskPathOf(const LookupPath& path) {
  if (path.baseLength == kNotBelowBase) return path.full;
  // The current directory itself is asked for as "."; with base "/data", "/data/a/b" becomes
  // "a/b".
  if (path.full.size() <= path.baseLength + 1) return ".";
  return path.full.substr(path.baseLength + 1);
}

int PakMakeFullPath(std::string* out, const char* path) {
  const auto lookup = MakeLookupPath(path ? path : ".");
  if (!lookup) return -1;
  *out = lookup->full;
  return 0;
}

}  // namespace archive
