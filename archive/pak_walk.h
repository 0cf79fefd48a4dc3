#pragma once
// Visits every file of an archive, directory by directory, each directory once (a directory
// table that loops back is walked no further).
#include <functional>
#include <string>

#include "archive/pak_archive.h"

namespace archive {

// path: the stored names joined with '/'.
void PakWalkFiles(
    const PAK_ARCHIVE& archive,
    const std::function<void(const std::string& path, const PAK_FILE_ENTRY& entry)>& visit);

}  // namespace archive
