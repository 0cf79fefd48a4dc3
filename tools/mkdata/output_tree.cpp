/*
 * Maps relative names onto a root folder and writes or reads whole files there. Write creates the
 * parent folders first, and turns any folder or stream failure into a runtime_error naming the
 * path. WriteText hands a string's bytes to Write unchanged.
 */
#include "tools/mkdata/output_tree.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mkdata {

std::filesystem::path OutputTree::PathOf(std::string_view relative) const {
  return root_ / std::filesystem::path(relative);
}

void OutputTree::Write(std::string_view relative, std::span<const std::uint8_t> bytes) const {
  std::filesystem::path path = PathOf(relative);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) throw std::runtime_error("cannot create folder " + path.parent_path().string());
  // trunc replaces an earlier file whole. binary keeps the bytes exactly as given, with no newline
  // translation.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The check comes after close so that one test covers opening, writing and the final flush. A
  // failed open leaves the stream failed, so it is caught here too.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void OutputTree::WriteText(std::string_view relative, std::string_view text) const {
  Write(relative, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace mkdata
