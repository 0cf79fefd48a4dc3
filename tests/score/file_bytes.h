/*
 * Reads a whole file into a byte vector and writes a byte span over a file, both in binary mode so
 * that no line-ending translation alters the bytes.
 */
#pragma once
// Reading and writing whole files in tests.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened leaves the stream unusable and the iterators yield nothing, so
  // the result is then empty.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  // trunc drops the earlier contents, so a shorter write leaves no old tail behind.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}
