#pragma once
// A fresh, empty folder under the system's temporary directory that is the current directory
// while the object lives (the game reads and writes its files relative to it); the previous
// current directory is restored and the folder removed with everything in it afterwards.
#include <filesystem>
#include <string>

namespace replay_check {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace replay_check
