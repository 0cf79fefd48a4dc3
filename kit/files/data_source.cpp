/*
 * Decides where the kit's data lives by asking the file system about two paths, and turns a stat
 * mode into a short English phrase.
 */
#include "kit/data_source.h"

#include <sys/stat.h>

#include <string>

namespace kit::files {

DataSource FindDataSource(const char* root, const char* archiveExtension) {
  const std::string folder = root;
  const std::string archive = folder + "." + archiveExtension;
  struct stat info {};
  // The archive wins when both exist: for root "data" and extension "pak", a regular file
  // "data.pak" gives kArchive even when a folder "data" is also there.
  if (::stat(archive.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return DataSource::kArchive;
  if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return DataSource::kFolder;
  return DataSource::kMissing;
}

const char* DescribeWhatIsAt(const char* path) {
  struct stat info {};
  // A path stat cannot reach gives null rather than a phrase.
  if (::stat(path, &info) != 0) return nullptr;
  return DescribeFileMode(info.st_mode);
}

const char* DescribeFileMode(unsigned mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

}  // namespace kit::files
