// Opening and closing archives, and reading their tables with every bound checked.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "archive/little_endian.h"
#include "archive/pak_archive.h"

namespace archive {
namespace {

// Maps the header's code page to the kind number PakIsLeadByte reads. Headers before version 4
// carry no code page, and any page not listed gives kind 0.
int CodePageKind(const PAK_HEADER& header) {
  if (header.version < 4) return 0;
  switch (header.codePage) {
    case 932:
      return 1;
    case 949:
      return 2;
    case 950:
      return 3;
    case 936:
      return 4;
    default:
      return 0;
  }
}

// Only a version 4 header is long enough to have the code-page field read at byte 24; every other
// version gets 0.
PAK_HEADER ParseHeader(const std::uint8_t* bytes, std::uint16_t version) {
  PAK_HEADER h;
  h.magic = LoadU16(bytes);
  h.version = LoadU16(bytes + 2);
  h.tableBlockSize = LoadU32(bytes + 4);
  h.dataAreaOffset = LoadU32(bytes + 8);
  h.tableBlockOffset = LoadU32(bytes + 12);
  h.fileTableOffset = LoadU32(bytes + 16);
  h.directoryTableOffset = LoadU32(bytes + 20);
  h.codePage = version == 4 ? LoadU32(bytes + 24) : 0;
  return h;
}

// Finds the key that unlocks the archive and reads its header. `read` fills a buffer from file
// offset 0 with raw (scrambled) bytes and answers whether it could.
template <typename ReadRaw>
const char* ReadHeader(ReadRaw read, std::uint64_t archiveSize, const char* keyString, PakKey* key,
                       PAK_HEADER* header) {
  std::uint8_t raw[kPakHeaderSizeV4];
  if (archiveSize < kPakHeaderSize || !read(raw, 8)) return "too short for an archive header";

  // Only the first 8 bytes are unscrambled to test a key. The key made from keyString is tried
  // first, then PakSecondKey. The first key whose result starts with kPakMagic is kept for all
  // later conversions.
  std::uint8_t probe[8];
  *key = PakMakeKey(keyString);
  std::memcpy(probe, raw, 8);
  PakKeyConvert(8, probe, 0, *key);
  if (LoadU16(probe) != kPakMagic) {
    *key = PakSecondKey();
    std::memcpy(probe, raw, 8);
    PakKeyConvert(8, probe, 0, *key);
    if (LoadU16(probe) != kPakMagic) return "not an archive, or made with another key";
  }
  const std::uint16_t version = LoadU16(probe + 2);
  if (version > kPakMaxVersion) return "archive version not supported";

  // The full header is read again from offset 0 and unscrambled as a whole, since its size depends
  // on the version found in the probe.
  const std::size_t headerSize = version == 4 ? kPakHeaderSizeV4 : kPakHeaderSize;
  if (archiveSize < headerSize || !read(raw, headerSize)) return "archive header cut short";
  PakKeyConvert(headerSize, raw, 0, *key);
  *header = ParseHeader(raw, version);

  const PAK_HEADER& h = *header;
  if (h.tableBlockSize > kPakMaxTableBlockSize) return "table block larger than 64 MiB";
  // The sum is taken in 64 bits so a large offset plus size cannot wrap: offset 1000 and size 500
  // in a 1400-byte file end at 1500 and are refused.
  if (std::uint64_t{h.tableBlockOffset} + h.tableBlockSize > archiveSize) {
    return "table block outside the file";
  }
  // Both table offsets are relative to the table block, so they are checked against its size; the
  // entries themselves are checked when read.
  if (h.fileTableOffset > h.tableBlockSize) return "file table outside the table block";
  if (h.directoryTableOffset > h.tableBlockSize) return "directory table outside the table block";
  if (h.dataAreaOffset > archiveSize) return "data area outside the file";
  return nullptr;
}

std::unique_ptr<std::uint8_t[]> AllocateBytes(std::uint64_t size) {
  // A size of 0 still gets one byte, so a successful allocation is never null. nothrow makes a
  // failed one null, which callers turn into a reason.
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
}

// Common last step: the root directory must be readable; then the context is live.
const char* FinishOpen(PAK_ARCHIVE* a, const PAK_HEADER& header, const PakKey& key,
                       std::uint64_t archiveSize, std::unique_ptr<std::uint8_t[]> tableBlock) {
  a->header = header;
  a->key = key;
  a->archiveSize = archiveSize;
  a->codePageKind = CodePageKind(header);
  a->tableBlock = std::move(tableBlock);
  PAK_DIRECTORY_ENTRY root;
  // If the root directory's file run leaves the table block, the open fails and the block is
  // dropped; the caller's close clears the other fields.
  if (!PakReadDirectory(*a, 0, &root)) {
    a->tableBlock.reset();
    return "root directory outside the table block";
  }
  a->currentDirectory = root;
  // open is set only after every check, so BeginOpen accepts the context again after any failure.
  a->open = true;
  return nullptr;
}

int Fail(const char* why, const char** reason) {
  if (reason) *reason = why;
  return -1;
}

// What the first steps of opening read from the start of the file.
struct OpenStart {
  std::uint64_t size = 0;
  PakKey key;
  PAK_HEADER header;
};

// The first steps of opening from a source, for both ways of opening: the context must be free and
// the source there; then the key and the header are read from the start of the file.
const char* BeginOpen(const PAK_ARCHIVE& archive, ByteSource* file, const char* keyString,
                      OpenStart* start) {
  if (archive.open) return "archive context already in use";
  if (!file) return "no archive file";
  start->size = file->Size();
  auto readRaw = [file](std::uint8_t* out, std::size_t n) {
    return file->ReadAt(0, out, n) == static_cast<std::int64_t>(n);
  };
  return ReadHeader(readRaw, start->size, keyString, &start->key, &start->header);
}

// The rest of one way of opening, after BeginOpen: what it keeps of the file, ending in FinishOpen.
// Returns why it failed, or nullptr.
using OpenRest = const char* (*)(PAK_ARCHIVE*, std::unique_ptr<ByteSource>, const OpenStart&);

// Opens from a source: BeginOpen, then `rest`; a failed open leaves the context empty.
int OpenFromSource(PAK_ARCHIVE* archive, std::unique_ptr<ByteSource> file, const char* keyString,
                   const char** reason, OpenRest rest) {
  OpenStart start;
  if (const char* why = BeginOpen(*archive, file.get(), keyString, &start))
    return Fail(why, reason);
  // Once rest has started filling the context, a failure closes it. A BeginOpen failure has
  // touched nothing, and closing then could end an archive already open in this context.
  if (const char* why = rest(archive, std::move(file), start)) {
    PakCloseArchive(archive);
    return Fail(why, reason);
  }
  return 0;
}

// Opens the file at path and opens from it with `rest`.
int OpenFromPath(PAK_ARCHIVE* archive, const char* path, const char* keyString, const char** reason,
                 OpenRest rest) {
  int error = 0;
  auto file = OpenFileSource(path, &error);
  if (!file) return Fail(error == ENOENT ? "no such archive file" : std::strerror(error), reason);
  return OpenFromSource(archive, std::move(file), keyString, reason, rest);
}

// Opens over an image already in memory and unscrambled.
const char* OpenOverImage(PAK_ARCHIVE* a, std::uint8_t* image, std::size_t imageSize,
                          const PAK_HEADER& header, const PakKey& key) {
  auto block = AllocateBytes(header.tableBlockSize);
  if (!block) return "no memory for the table block";
  // The table block is copied out of the image, so the table readers use tableBlock the same way
  // however the archive was opened. The header checks already placed the block inside imageSize.
  std::memcpy(block.get(), image + header.tableBlockOffset, header.tableBlockSize);
  a->image = image;
  a->memoryMode = true;
  return FinishOpen(a, header, key, imageSize, std::move(block));
}

// Streamed: only the table block is read now; the archive keeps the file to read entries from.
const char* KeepTableBlock(PAK_ARCHIVE* archive, std::unique_ptr<ByteSource> file,
                           const OpenStart& start) {
  const PAK_HEADER& header = start.header;
  auto block = AllocateBytes(header.tableBlockSize);
  if (!block) return "no memory for the table block";
  // Read raw at the block's own file offset and unscrambled with that offset, since the conversion
  // depends on the position in the file.
  if (file->ReadAt(header.tableBlockOffset, block.get(), header.tableBlockSize) !=
      static_cast<std::int64_t>(header.tableBlockSize)) {
    return "table block cannot be read";
  }
  PakKeyConvert(header.tableBlockSize, block.get(), header.tableBlockOffset, start.key);
  archive->file = std::move(file);
  return FinishOpen(archive, header, start.key, start.size, std::move(block));
}

// Loaded whole: the whole file is read and unscrambled into an image the archive owns.
const char* KeepWholeImage(PAK_ARCHIVE* archive, std::unique_ptr<ByteSource> file,
                           const OpenStart& start) {
  // A file larger than the address space cannot be held in one allocation, so it is refused before
  // allocating.
  if (start.size > SIZE_MAX) return "archive too large to load whole";
  auto image = AllocateBytes(start.size);
  if (!image) return "no memory for the archive image";
  if (file->ReadAt(0, image.get(), start.size) != static_cast<std::int64_t>(start.size)) {
    return "archive cannot be read";
  }
  PakKeyConvert(start.size, image.get(), 0, start.key);
  // OpenOverImage gets the raw pointer while the unique_ptr still owns it. On failure the image is
  // freed when this returns and the close clears the pointer. Only on success does ownership pass
  // to the archive.
  if (const char* why = OpenOverImage(archive, image.get(), start.size, start.header, start.key))
    return why;
  archive->ownedImage = std::move(image);
  return nullptr;
}

}  // namespace

PAK_ARCHIVE::~PAK_ARCHIVE() {
  PakCloseArchive(this);
}

void PakInitArchive(PAK_ARCHIVE* archive) {
  PakCloseArchive(archive);
}

int PakOpenArchiveStreamed(PAK_ARCHIVE* archive, const char* path, const char* keyString,
                           const char** reason) {
  return OpenFromPath(archive, path, keyString, reason, KeepTableBlock);
}

int PakOpenArchiveStreamed(PAK_ARCHIVE* archive, std::unique_ptr<ByteSource> file,
                           const char* keyString, const char** reason) {
  return OpenFromSource(archive, std::move(file), keyString, reason, KeepTableBlock);
}

int PakOpenArchiveLoadWhole(PAK_ARCHIVE* archive, const char* path, const char* keyString,
                            int /*asyncFlag*/, const char** reason) {
  return OpenFromPath(archive, path, keyString, reason, KeepWholeImage);
}

int PakOpenArchiveLoadWhole(PAK_ARCHIVE* archive, std::unique_ptr<ByteSource> file,
                            const char* keyString, const char** reason) {
  return OpenFromSource(archive, std::move(file), keyString, reason, KeepWholeImage);
}

// Whole loads finish before the open returns, so there is nothing to wait for.
int PakCheckWholeLoadDone(PAK_ARCHIVE* /*archive*/) {
  return 1;
}

int PakOpenArchiveFromMemory(PAK_ARCHIVE* archive, void* image, std::size_t imageSize,
                             const char* keyString, const char** reason) {
  if (archive->open) return Fail("archive context already in use", reason);
  if (image == nullptr) return Fail("no archive image", reason);
  auto* bytes = static_cast<std::uint8_t*>(image);
  // The header is checked on a copy, so a failed open leaves the caller's image untouched.
  auto readRaw = [&](std::uint8_t* out, std::size_t n) {
    std::memcpy(out, bytes, n);
    return true;
  };
  PakKey key;
  PAK_HEADER header;
  if (const char* why = ReadHeader(readRaw, imageSize, keyString, &key, &header)) {
    return Fail(why, reason);
  }
  // From here the caller's image holds plain bytes. On failure it is converted once more to give
  // back the bytes it had, and then closed.
  PakKeyConvert(imageSize, bytes, 0, key);
  if (const char* why = OpenOverImage(archive, bytes, imageSize, header, key)) {
    PakKeyConvert(imageSize, bytes, 0, key);
    PakCloseArchive(archive);
    return Fail(why, reason);
  }
  // Set only after success, so the close on the failure path above does not convert the image a
  // third time; from now on PakCloseArchive converts it back.
  archive->callersImage = true;
  return 0;
}

int PakCloseArchive(PAK_ARCHIVE* a) {
  // A caller's image was unscrambled in place at open; converting it again hands it back as it
  // came.
  if (a->callersImage && a->image) PakKeyConvert(a->archiveSize, a->image, 0, a->key);
  // Every field goes back to its empty value, so closing an already closed context changes nothing
  // and the context can be opened again.
  a->file.reset();
  a->ownedImage.reset();
  a->tableBlock.reset();
  a->image = nullptr;
  a->memoryMode = false;
  a->callersImage = false;
  a->open = false;
  a->header = PAK_HEADER{};
  a->codePageKind = 0;
  a->archiveSize = 0;
  a->currentDirectory = PAK_DIRECTORY_ENTRY{};
  return 0;
}

int PakTerminateArchive(PAK_ARCHIVE* archive) {
  return PakCloseArchive(archive);
}

void* PakGetMemoryImage(PAK_ARCHIVE* archive) {
  return archive->memoryMode ? archive->image : nullptr;
}

bool PakReadPlain(const PAK_ARCHIVE& a, std::uint64_t fileOffset, void* buffer, std::size_t size) {
  // The bound is written as a subtraction so fileOffset plus size cannot wrap: a 100-byte archive
  // allows offset 90 with size 10 and refuses size 11.
  if (fileOffset > a.archiveSize || size > a.archiveSize - fileOffset) return false;
  // In memory mode the image is already unscrambled; streamed bytes are unscrambled with their
  // file offset after the read.
  if (a.memoryMode) {
    std::memcpy(buffer, a.image + fileOffset, size);
    return true;
  }
  if (!a.file || a.file->ReadAt(fileOffset, buffer, size) != static_cast<std::int64_t>(size)) {
    return false;
  }
  PakKeyConvert(size, buffer, fileOffset, a.key);
  return true;
}

bool PakReadDirectory(const PAK_ARCHIVE& a, std::uint32_t offset, PAK_DIRECTORY_ENTRY* out) {
  if (!a.tableBlock) return false;
  const std::uint64_t blockSize = a.header.tableBlockSize;
  const std::uint64_t at = std::uint64_t{a.header.directoryTableOffset} + offset;
  // The directory entry must fit whole in the table block, and so must the run of file entries it
  // points to. That second check lets PakReadFileEntry read without bounds checks.
  if (at + kPakDirectoryEntrySize > blockSize) return false;
  const std::uint8_t* p = a.tableBlock.get() + at;
  PAK_DIRECTORY_ENTRY d;
  d.offset = offset;
  d.parent = LoadU32(p + 4);
  d.fileCount = LoadU32(p + 8);
  d.firstFile = LoadU32(p + 12);
  // The run starts at fileTableOffset plus firstFile, both relative to the table block; its length
  // is the count times this version's entry size.
  const std::uint64_t first = std::uint64_t{a.header.fileTableOffset} + d.firstFile;
  const std::uint64_t bytes = std::uint64_t{d.fileCount} * PakFileEntrySize(a.header.version);
  if (first > blockSize || bytes > blockSize - first) return false;
  *out = d;
  return true;
}

// Reads without bounds checks: index must be below the fileCount of a directory entry that
// PakReadDirectory accepted, which checked the whole run.
PAK_FILE_ENTRY PakReadFileEntry(const PAK_ARCHIVE& a, const PAK_DIRECTORY_ENTRY& directory,
                                std::uint32_t index) {
  const std::size_t entrySize = PakFileEntrySize(a.header.version);
  const std::uint8_t* p = a.tableBlock.get() + a.header.fileTableOffset + directory.firstFile +
                          std::uint64_t{index} * entrySize;
  PAK_FILE_ENTRY e;
  e.nameOffset = LoadU32(p);
  e.attributes = LoadU32(p + 4);
  e.creationTime = LoadU64(p + 8);
  e.lastWriteTime = LoadU64(p + 24);
  e.dataOffset = LoadU32(p + 32);
  e.size = LoadU32(p + 36);
  // Archives before version 2 have no packed size, so their entries read as kPakStoredPlainly.
  e.packedSize = a.header.version >= 2 ? LoadU32(p + 40) : kPakStoredPlainly;
  return e;
}

bool PakReadNameRecord(const PAK_ARCHIVE& a, std::uint32_t nameOffset, PAK_NAME_RECORD* out) {
  if (!a.tableBlock) return false;
  const std::uint64_t blockSize = a.header.tableBlockSize;
  if (std::uint64_t{nameOffset} + 4 > blockSize) return false;
  const std::uint8_t* p = a.tableBlock.get() + nameOffset;
  PAK_NAME_RECORD r;
  r.units = LoadU16(p);
  r.parity = LoadU16(p + 2);
  // A name record holds two 16-bit counts, then units times 4 bytes (upper), then the stored name
  // ending in a zero byte. With nameOffset 100 and 3 units, the stored name starts at 116.
  const std::uint64_t storedAt = std::uint64_t{nameOffset} + 4 + std::uint64_t{r.units} * 4;
  if (storedAt >= blockSize) return false;
  r.upper = p + 4;
  const auto* stored = reinterpret_cast<const char*>(a.tableBlock.get() + storedAt);
  // The terminator is searched for only up to the end of the block, so a name without one fails
  // instead of running past it.
  const void* end = std::memchr(stored, 0, blockSize - storedAt);
  if (end == nullptr) return false;
  r.stored = stored;
  r.storedLength = static_cast<std::size_t>(static_cast<const char*>(end) - stored);
  *out = r;
  return true;
}

// Kinds 2 to 4 take any byte from 0x80 up as the first of a two-byte character. The other kinds,
// except single-byte names, use 0x81–0x9F and 0xE0–0xFC.
bool PakIsLeadByte(int codePageKind, std::uint8_t byte) {
  switch (codePageKind) {
    case kPakSingleByteNames:
      return false;
    case 2:
    case 3:
    case 4:
      return byte >= 0x80;
    default:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  }
}

}  // namespace archive
