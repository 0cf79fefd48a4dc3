#pragma once
// How the layer names a path: absolute, '/'-separated, with "." and ".." resolved lexically.
// Both '/' and '\' separate components. A relative path is taken below the current directory and
// its ".." components never climb above it.
#include <cstddef>
#include <optional>
#include <string>

namespace archive {

inline constexpr std::size_t kMaxPathLength = 4095;
inline constexpr std::size_t kMaxComponentLength = 255;
inline constexpr std::size_t kNotBelowBase = static_cast<std::size_t>(-1);

struct LookupPath {
  std::string full;        // absolute
  std::size_t baseLength;  // the current directory's length in `full` ("/" counts 0), or
                           // kNotBelowBase when the path lies outside it
};

// nullopt for a null path, an over-long path or component, or an unknown current directory.
std::optional<LookupPath> MakeLookupPath(const char* path);

// What the disk is asked for: relative to the current directory when below it, else absolute.
std::string DiskPathOf(const LookupPath& path);

// The full form of a path (the current directory for nullptr): 0, or -1 as MakeLookupPath fails.
int PakMakeFullPath(std::string* out, const char* path);

}  // namespace archive
