#pragma once
// A ByteSource over the kit's file layer, so streamed music is read from archives like every
// other data file. Used from the sound-service thread: the file layer is locked.
#include <memory>
#include <utility>

#include "kit/audio/byte_source.h"
#include "kit/files.h"

namespace kit::audio {

class FileSource final : public ByteSource {
 public:
  // nullptr when the path does not open.
  static std::unique_ptr<FileSource> Open(const char* path);

  std::size_t Read(void* buffer, std::size_t size) override;
  bool Seek(std::int64_t offset, int origin) override;
  std::int64_t Tell() override;

 private:
  explicit FileSource(files::File file) : file_(std::move(file)) {}
  files::File file_;
};

}  // namespace kit::audio
