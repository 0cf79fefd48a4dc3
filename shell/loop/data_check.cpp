/*
 * Asks the kit for each data root's archive or folder. For every root that has neither, it logs
 * one line naming the current folder. The line also says what stands at the archive name or the
 * folder name instead, if anything does.
 */
#include "shell/loop/data_check.h"

#include <cstdio>
#include <string>

#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "kit/base/log.h"
#include "kit/data_source.h"

int ReportMissingData() {
  char folder[256] = "";
  // An unreadable or empty directory name is replaced by a phrase, so the message always names a
  // place.
  if (archive::StreamGetCurrentDirectory(folder) != 0 || folder[0] == '\0') {
    std::snprintf(folder, sizeof folder, "the current folder");
  }
  int missing = 0;
  for (const char* root : kDataRoots) {
    const auto source = kit::files::FindDataSource(root, archive::kGameArchiveExtension);
    // Any source found, archive or folder, means the root is not counted.
    if (source != kit::files::DataSource::kMissing) continue;
    ++missing;
    const std::string archiveName = std::string(root) + "." + archive::kGameArchiveExtension;
    // Something of the wrong kind under either name is said as what it is.
    const char* archiveKind = kit::files::DescribeWhatIsAt(archiveName.c_str());
    const char* folderKind = kit::files::DescribeWhatIsAt(root);
    // When nothing at all is at either name, the shorter message is logged.
    if (archiveKind == nullptr && folderKind == nullptr) {
      kit::log::Writef("VEXEL ORVANE: cannot find its data: neither %s nor the folder %s/ is in %s",
                       archiveName.c_str(), root, folder);
      continue;
    }
    std::string archivePart = "there is no " + archiveName;
    if (archiveKind != nullptr)
      archivePart = archiveName + " is " + archiveKind + ", not an archive";
    std::string folderPart = "there is no folder " + std::string(root) + "/";
    if (folderKind != nullptr)
      folderPart = std::string(root) + " is " + folderKind + ", not a folder";
    kit::log::Writef("VEXEL ORVANE: cannot find its data in %s: %s; %s", folder,
                     archivePart.c_str(), folderPart.c_str());
  }
  return missing;
}
