#pragma once
// The game's archive settings, in one place: the game's data folders are covered by archives named
// after them with this extension ("data" by "data.dat"), keyed with this key string. The packer
// uses the same values. The key string is never logged.

namespace archive {

inline constexpr char kGameArchiveExtension[] = "dat";
inline constexpr char kGameArchiveKeyString[] = "KWT8052";

// Hands both settings to the archive layer; start-up calls this before the first data read.
void ApplyGameArchiveSettings();

}  // namespace archive
