#pragma once
// The whole data set, in one call.
#include <filesystem>

namespace mkdata {

struct DataSetOptions {
  std::filesystem::path assets;        // assets/ of the source tree
  std::filesystem::path fonts;         // folder of the DejaVu faces
  std::filesystem::path out;           // receives data/, data2/, data3/
  std::filesystem::path contactSheet;  // optional PNG of every picture
};

void MakeDataSet(const DataSetOptions& options);

}  // namespace mkdata
