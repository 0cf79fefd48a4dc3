#include "shell/loop/data_check.h"

#include <cstdio>

#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "kit/base/log.h"
#include "kit/data_source.h"

int ReportMissingData() {
  char folder[256] = "";
  if (archive::StreamGetCurrentDirectory(folder) != 0 || folder[0] == '\0') {
    std::snprintf(folder, sizeof folder, "the current folder");
  }
  int missing = 0;
  for (const char* root : kDataRoots) {
    const auto source = kit::files::FindDataSource(root, archive::kGameArchiveExtension);
    if (source != kit::files::DataSource::kMissing) continue;
    kit::log::Writef(
        "VEXEL ORVANE: cannot find its data: neither %s.%s nor the folder %s/ is in %s", root,
        archive::kGameArchiveExtension, root, folder);
    ++missing;
  }
  return missing;
}
