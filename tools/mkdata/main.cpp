// mkdata: writes the game's data set (pictures, fonts, tables, sounds, music, models, clips) below
// an output folder, the same bytes for the same sources.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/mkdata/data_set.h"

namespace {

void PrintUsage() {
  std::fprintf(stderr,
               "usage: mkdata --assets DIR --fonts DIR --out DIR [--contact-sheet FILE.png]\n");
}

}  // namespace

int main(int argc, char** argv) {
  mkdata::DataSetOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i + 1 >= argc) {
      PrintUsage();
      return 2;
    }
    std::filesystem::path value = argv[++i];
    if (arg == "--assets") {
      options.assets = value;
    } else if (arg == "--fonts") {
      options.fonts = value;
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--contact-sheet") {
      options.contactSheet = value;
    } else {
      PrintUsage();
      return 2;
    }
  }
  if (options.assets.empty() || options.fonts.empty() || options.out.empty()) {
    PrintUsage();
    return 2;
  }
  try {
    mkdata::MakeDataSet(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mkdata: %s\n", error.what());
    return 1;
  }
  return 0;
}
