// Files inside an archive. A packed file is unpacked whole when it is opened and then read from
// memory; a stored file is read from the archive at absolute offsets on each read.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include "archive/pak_archive.h"
#include "archive/pak_decompress.h"
#include "archive/seek_target.h"

namespace archive {
namespace {

// Allocates at least one byte, so a zero-size entry still gets a non-null buffer and null means
// only that memory ran out. The nothrow form of new yields null instead of throwing.
std::unique_ptr<std::uint8_t[]> AllocateBytes(std::size_t size) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
}

// Unpacks a packed entry whose stored bytes begin at dataFileOffset; nullptr when the packed data
// are not sound or memory is short.
std::unique_ptr<std::uint8_t[]> Unpack(const PAK_ARCHIVE& a, const PAK_FILE_ENTRY& entry,
                                       std::uint64_t dataFileOffset) {
  // A packed size below 9 cannot hold the packed header. The size cap keeps the whole-file buffer
  // allocated below within kPakMaxUnpackedSize.
  if (entry.packedSize < kPakPackedHeaderSize || entry.size > kPakMaxUnpackedSize) return nullptr;
  const std::uint8_t* packed = nullptr;
  std::unique_ptr<std::uint8_t[]> packedBuffer;
  // In memory mode the packed bytes are read in place from the image. Otherwise they are copied
  // into a temporary buffer that is freed when Unpack returns. PakLocateFile has already checked
  // that packedSize bytes from dataFileOffset lie inside the archive.
  if (a.memoryMode) {
    packed = a.image + dataFileOffset;
  } else {
    packedBuffer = AllocateBytes(entry.packedSize);
    if (!packedBuffer || !PakReadPlain(a, dataFileOffset, packedBuffer.get(), entry.packedSize)) {
      return nullptr;
    }
    packed = packedBuffer.get();
  }
  PakPackedHeader header;
  // The packed header must agree with the directory entry on both sizes. A stream that claims a
  // different size is refused rather than trusted.
  if (!PakReadPackedHeader(packed, entry.packedSize, &header) ||
      header.packedSize != entry.packedSize || header.unpackedSize != entry.size) {
    return nullptr;
  }
  auto unpacked = AllocateBytes(entry.size);
  if (!unpacked) return nullptr;
  // Output capacity is exactly entry.size. Comparing the result with entry.size rejects both -1
  // (unsound data) and any other count.
  if (PakDecompress(packed, entry.packedSize, unpacked.get(), entry.size) !=
      static_cast<std::int64_t>(entry.size)) {
    return nullptr;
  }
  return unpacked;
}

}  // namespace

bool PakLocateFile(const PAK_ARCHIVE& archive, const char* path, PAK_FILE_ENTRY* entry,
                   std::uint64_t* dataFileOffset) {
  const auto found = PakFindEntry(path, archive);
  if (!found) return false;
  // Entries of versions 0-1 are read as stored plainly (PakReadFileEntry).
  const std::uint64_t storedSize = found->IsPacked() ? found->packedSize : found->size;
  // The sum is taken in 64 bits, so two 32-bit fields cannot wrap. Testing storedSize against
  // archiveSize - offset avoids overflowing offset + storedSize. For example, archiveSize 1000,
  // offset 990 and storedSize 20 fails because 20 > 10.
  const std::uint64_t offset = std::uint64_t{archive.header.dataAreaOffset} + found->dataOffset;
  if (offset > archive.archiveSize || storedSize > archive.archiveSize - offset) return false;
  *entry = *found;
  *dataFileOffset = offset;
  return true;
}

int PakOpenFile(PAK_FILE* file, const PAK_ARCHIVE& archive, const char* path, int asyncFlag) {
  PAK_FILE_ENTRY entry;
  std::uint64_t dataFileOffset = 0;
  // *file is written only after locating and unpacking succeed, so a -1 return leaves it as it
  // was.
  if (!PakLocateFile(archive, path, &entry, &dataFileOffset)) return -1;
  std::unique_ptr<std::uint8_t[]> unpacked;
  if (entry.IsPacked()) {
    unpacked = Unpack(archive, entry, dataFileOffset);
    if (!unpacked) return -1;
  }
  file->archive = &archive;
  file->entry = entry;
  file->dataFileOffset = dataFileOffset;
  file->unpacked = std::move(unpacked);
  file->position = 0;
  file->endOfFile = false;
  file->asynchronous = asyncFlag != 0;
  return 0;
}

// Reads finish inside PakReadFile, so a read is always reported done.
int PakCheckFileReadDone(PAK_FILE* /*file*/) {
  return 1;
}

std::int64_t PakReadFile(PAK_FILE* file, void* buffer, std::uint64_t size) {
  // A closed file (archive null, as PakCloseFile leaves it) or one already at its end reads
  // nothing.
  if (file->archive == nullptr || file->endOfFile) return 0;
  // endOfFile is set only by a read that starts at or past the size. For size 10, a read of 10
  // from position 0 returns 10 and leaves endOfFile false; the next read returns 0 and sets it.
  if (file->position >= file->entry.size) {
    file->endOfFile = true;
    return 0;
  }
  // The request is clamped to the bytes left. For example, size 10, position 7 and a request of 8
  // give 3.
  const std::uint64_t n = std::min<std::uint64_t>(size, file->entry.size - file->position);
  if (file->unpacked) {
    std::memcpy(buffer, file->unpacked.get() + file->position, n);
  } else if (!PakReadPlain(*file->archive, file->dataFileOffset + file->position, buffer, n)) {
    return 0;
  }
  file->position += n;
  file->endOfFile = false;
  return static_cast<std::int64_t>(n);
}

int PakSeekFile(PAK_FILE* file, std::int64_t offset, int origin) {
  if (file->archive == nullptr) return -1;
  const std::optional<std::uint64_t> target =
      SeekTarget(file->entry.size, file->position, offset, origin);
  // A target SeekTarget refuses leaves position as it was. A successful seek clears endOfFile even
  // when it lands at the end.
  if (!target) return -1;
  file->position = *target;
  file->endOfFile = false;
  return 0;
}

std::int64_t PakTellFile(const PAK_FILE& file) {
  return static_cast<std::int64_t>(file.position);
}

int PakEofFile(const PAK_FILE& file) {
  return file.endOfFile ? -1 : 0;
}

// Resetting every field drops the unpacked buffer and nulls archive, which later reads and seeks
// treat as a closed file.
int PakCloseFile(PAK_FILE* file) {
  *file = PAK_FILE{};
  return 0;
}

}  // namespace archive
