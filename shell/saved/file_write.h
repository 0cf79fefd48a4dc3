#pragma once
// Writing the program's own files ("config.dat", "score.dat", the replays) so that a crash, a full
// disk or a failed write never leaves a half-written file behind.
//
// WriteFileAtomically writes the bytes to a new temporary file in the same folder as path, flushes
// and fsyncs it, checks that every byte went out, and only then renames it over path. It returns
// false on any failure; the old file (if any) is then left whole and the temporary file removed.
// The folder itself must exist: it is not created here.
#include <cstdint>
#include <span>

bool WriteFileAtomically(const char* path, std::span<const std::uint8_t> bytes);
