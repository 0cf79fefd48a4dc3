#pragma once
// Writing files below the output folder; every failure throws with the path in the message.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace mkdata {

class OutputTree {
 public:
  explicit OutputTree(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }
  // Writes bytes to root/relative, creating folders as needed.
  void Write(std::string_view relative, std::span<const std::uint8_t> bytes) const;
  void WriteText(std::string_view relative, std::string_view text) const;
  std::filesystem::path PathOf(std::string_view relative) const;

 private:
  std::filesystem::path root_;
};

std::string ReadTextFile(const std::filesystem::path& path);

}  // namespace mkdata
