#pragma once
// A fresh, empty folder under the system's temporary directory for one test, removed again with
// the object. Made with TempDir::kEnter it is also the current directory meanwhile (the game reads
// and writes its files relative to it), and the previous one is restored afterwards.
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vxo::test {

class TempDir {
 public:
  enum Mode { kStay, kEnter };

  explicit TempDir(Mode mode = kStay) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vxo-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    // Canonical, so that it compares equal to the current directory once entered.
    path_ = std::filesystem::canonical(pattern);
    if (mode == kEnter) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~TempDir() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    // Tests may have taken permissions away; give them back so that everything can go.
    const auto restore = [&ignored](const std::filesystem::path& path) {
      std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    };
    restore(path_);
    std::error_code walking;
    for (std::filesystem::recursive_directory_iterator entry(path_, walking), end;
         !walking && entry != end; entry.increment(walking)) {
      restore(entry->path());
    }
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of a file in the folder.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;  // empty unless entered
};

}  // namespace vxo::test
