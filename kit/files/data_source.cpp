#include "kit/data_source.h"

#include <sys/stat.h>

#include <string>

namespace kit::files {

DataSource FindDataSource(const char* root, const char* archiveExtension) {
  const std::string folder = root;
  const std::string archive = folder + "." + archiveExtension;
  struct stat info {};
  if (::stat(archive.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return DataSource::kArchive;
  if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return DataSource::kFolder;
  return DataSource::kMissing;
}

}  // namespace kit::files
