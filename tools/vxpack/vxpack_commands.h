#pragma once
// The archive tool's work, apart from its command line: gathering a folder's tree for the packer
// and writing one file of an archive out.
#include <cstdio>
#include <string>

#include "archive/pak_archive.h"
#include "archive/pak_writer.h"

namespace vxpack {

// Adds the tree below the disk folder `folder` at the archive's root, in byte order of names.
// Only regular files and folders are packed: a symbolic link is refused (one to a parent folder
// would have the walk go round for ever), as is anything else. False with *error naming the path
// and the reason.
bool AddTree(archive::PakWriter* writer, const std::string& folder, std::string* error);

// Writes the file at path inside the archive to out. False with *error when there is no such
// file, when it cannot be read whole (a read error mid-file is not the end of the file), or when
// out cannot be written.
bool CatFile(const archive::PAK_ARCHIVE& archive, const std::string& path, std::FILE* out,
             std::string* error);

}  // namespace vxpack
