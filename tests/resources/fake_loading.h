#pragma once
// Stand-ins for the kit's image, model, file and screen-text calls that the start-up loading makes,
// linked into the loading test in place of the kit: every image loaded and every sub-image cut is
// recorded, and files are served from memory.
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fake_loading {

// A sub-image cut: the parent by the path it was loaded from, and the rectangle.
struct Cut {
  std::string parent;
  int x, y, width, height;
  bool operator==(const Cut&) const = default;
};
inline void PrintTo(const Cut& c, std::ostream* os) {
  *os << "(" << c.parent << ", " << c.x << ", " << c.y << ", " << c.width << ", " << c.height
      << ")";
}

struct State {
  std::map<std::string, std::string> files;  // path -> contents, for reads and existence
  std::map<int, std::string> loaded;         // image handle -> path it was loaded from
  std::vector<Cut> cuts;                     // in the order they were made
  std::map<int, Cut> cutByHandle;            // sub-image handle -> its cut
  std::vector<std::string> screenLines;
  std::vector<std::string> unloadable;  // "path: reason", as the loading named them
  int nextImage = 1;
};

State& Loading();
void Reset();

}  // namespace fake_loading
