/*
 * Adapts a files::File to ByteSource by forwarding reads, seeks and tells to the kit's file layer.
 */
#include "kit/audio/file_source.h"

#include <cstdio>

namespace kit::audio {

std::unique_ptr<FileSource> FileSource::Open(const char* path) {
  files::File file(path);
  if (!file) return nullptr;
  return std::unique_ptr<FileSource>(new FileSource(std::move(file)));
}

std::size_t FileSource::Read(void* buffer, std::size_t size) {
  const std::int64_t read = files::Read(file_.get(), buffer, static_cast<std::int64_t>(size));
  // A negative result from the file layer becomes 0, which ByteSource callers read as end of file
  // or error.
  return read > 0 ? static_cast<std::size_t>(read) : 0;
}

bool FileSource::Seek(std::int64_t offset, int origin) {
  int fileOrigin = 0;
  // Maps the stdio origins to the file layer's 0, 1 and 2. Any other origin fails without touching
  // the file.
  switch (origin) {
    case SEEK_SET:
      fileOrigin = 0;
      break;
    case SEEK_CUR:
      fileOrigin = 1;
      break;
    case SEEK_END:
      fileOrigin = 2;
      break;
    default:
      return false;
  }
  return files::Seek(file_.get(), offset, fileOrigin) == 0;
}

std::int64_t FileSource::Tell() {
  return files::Tell(file_.get());
}

}  // namespace kit::audio
