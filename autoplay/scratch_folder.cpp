#include "autoplay/scratch_folder.h"

#include <stdlib.h>  // mkdtemp

#include <stdexcept>
#include <system_error>

namespace replay_check {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "vxo-play-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  // Canonical, so that it compares equal to the current directory once entered.
  path_ = fs::canonical(pattern);
  previous_ = fs::current_path();
  fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

}  // namespace replay_check
