/*
 * Builds an archive image in memory. AddFile and AddDirectory grow a tree of Nodes, refusing names
 * the reader could not tell apart. Build then lays the tree out breadth-first into name,
 * file-table, directory-table and data regions. It writes the header followed by the data and the
 * three tables, and XORs the whole image with the key made from the key string. Name rules are
 * checked as paths are added; size limits of the format are checked only in Build.
 */
#include "archive/pak_writer.h"

#include <algorithm>

#include "archive/little_endian.h"
#include "archive/pak_archive.h"
#include "archive/pak_compress.h"
#include "archive/pak_key.h"

namespace archive {

// A directory uses children and a file uses bytes. The map's byte order of exact names becomes the
// order of a directory's entries in the file table.
struct PakWriter::Node {
  using Children = std::map<std::string, std::unique_ptr<Node>>;
  bool directory = false;
  std::vector<std::uint8_t> bytes;
  Children children;  // byte order of names
};

namespace {

// Written into the header and used to size every file entry.
constexpr std::uint16_t kWrittenVersion = 2;
constexpr std::uint32_t kFileAttribute = 0x20;

// ASCII-only, like the reader's upper-casing of single-byte names.
std::string UpperAscii(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The child whose name equals name once both are upper-cased (the reader would not tell them
// apart), or nullptr.
const PakWriter::Node::Children::value_type* SameNameIgnoringCase(const PakWriter::Node& directory,
                                                                  std::string_view name) {
  // Children are keyed by exact name, so finding a case variant needs a scan of them all.
  const std::string upper = UpperAscii(name);
  for (const auto& child : directory.children) {
    if (UpperAscii(child.first) == upper) return &child;
  }
  return nullptr;
}

// Walks path's components below root, creating directories; the last component is returned in
// *leaf and its parent in *parent.
bool Descend(PakWriter::Node* root, std::string_view path, PakWriter::Node** parent,
             std::string* leaf, std::string* error) {
  PakWriter::Node* node = root;
  std::vector<std::string_view> parts;
  // Because start may equal the size, a trailing '/' or an empty path yields an empty last part,
  // which PakCheckName refuses. For example, "a/b" gives "a","b" and "a/" gives "a","".
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (const char* why = PakCheckName(parts[i])) {
      *error = std::string(path) + ": " + why;
      return false;
    }
    if (i + 1 == parts.size()) break;
    auto it = node->children.find(std::string(parts[i]));
    if (it == node->children.end()) {
      // A missing directory whose name differs only in case from an existing child is refused
      // rather than created beside it.
      if (const auto* same = SameNameIgnoringCase(*node, parts[i])) {
        *error = std::string(path) + ": name differs from \"" + same->first + "\" only in case";
        return false;
      }
      auto made = std::make_unique<PakWriter::Node>();
      made->directory = true;
      it = node->children.emplace(std::string(parts[i]), std::move(made)).first;
    }
    if (!it->second->directory) {
      *error = std::string(path) + ": a file stands where a directory is needed";
      return false;
    }
    node = it->second.get();
  }
  *parent = node;
  *leaf = std::string(parts.back());
  return true;
}

bool AddNode(PakWriter::Node* root, std::string_view path, std::unique_ptr<PakWriter::Node> node,
             std::string* error) {
  PakWriter::Node* parent = nullptr;
  std::string leaf;
  if (!Descend(root, path, &parent, &leaf, error)) return false;
  if (const auto* same = SameNameIgnoringCase(*parent, leaf)) {
    // Adding an existing directory again under the same exact spelling succeeds without change.
    // Every other case-insensitive clash, such as a file over anything or a different spelling, is
    // an error and the new node is dropped.
    if (same->first == leaf && same->second->directory && node->directory) return true;
    *error = std::string(path) + ": already in the archive as \"" + same->first + "\"";
    return false;
  }
  parent->children.emplace(leaf, std::move(node));
  return true;
}

// Offsets stored in entries are relative to the start of each region: names, files and directories
// within the table block, and data within the data area.
struct Layout {
  std::vector<std::uint8_t> names;
  std::vector<std::uint8_t> files;
  std::vector<std::uint8_t> directories;
  std::vector<std::uint8_t> data;
};

// The record the reader builds for a name it looks up (the name is checked by PakCheckName, so
// it has no separator and fits), then the name as stored.
void AppendNameRecord(std::vector<std::uint8_t>* names, const std::string& name) {
  PakSearchRecord record;
  PakMakeNameRecord(&record, kPakSingleByteNames, name.c_str(), nullptr);
  const std::size_t upperBytes = std::size_t{record.units} * 4;
  const std::size_t at = names->size();
  names->resize(at + 4);
  StoreU16(names->data() + at, record.units);
  StoreU16(names->data() + at + 2, record.parity);
  names->insert(names->end(), record.name.begin(), record.name.begin() + upperBytes);
  names->insert(names->end(), name.begin(), name.end());
  names->push_back(0);
}

class LayoutBuilder {
 public:
  LayoutBuilder(bool packing, Layout* layout) : packing_(packing), layout_(layout) {}

  // Directories are laid out breadth-first, each one's entries together in the file table.
  void Build(const PakWriter::Node& root) {
    // parent is the directory-table offset of the parent's entry, and ownEntry is the file-table
    // offset of the entry naming this directory. The root has kPakNoParent for both.
    struct Pending {
      const PakWriter::Node* node;
      std::uint32_t parent;
      std::uint32_t ownEntry;
    };
    std::vector<Pending> queue{{&root, kPakNoParent, kPakNoParent}};
    // The root's entry is reserved at directory offset 0, where the reader looks for the root.
    // Each child reserves its slot when queued, so the entry at queue position q sits at q times
    // the entry size.
    layout_->directories.resize(kPakDirectoryEntrySize);
    for (std::size_t q = 0; q < queue.size(); ++q) {
      const Pending current = queue[q];
      const auto directoryOffset = static_cast<std::uint32_t>(q * kPakDirectoryEntrySize);
      const auto firstFile = static_cast<std::uint32_t>(layout_->files.size());
      std::uint8_t* d = layout_->directories.data() + directoryOffset;
      StoreU32(d, current.ownEntry);
      StoreU32(d + 4, current.parent);
      StoreU32(d + 8, static_cast<std::uint32_t>(current.node->children.size()));
      // A directory's children are appended in a single pass, so its entries are contiguous from
      // firstFile.
      StoreU32(d + 12, firstFile);
      for (const auto& [name, child] : current.node->children) {
        const auto entryOffset = static_cast<std::uint32_t>(layout_->files.size());
        std::uint32_t dataOffset = 0;
        if (child->directory) {
          // A child's directory offset is known before it is laid out: it is its queue position
          // times the entry size. The first subdirectory queued after the root gets
          // kPakDirectoryEntrySize.
          dataOffset = static_cast<std::uint32_t>(queue.size() * kPakDirectoryEntrySize);
          queue.push_back({child.get(), directoryOffset, entryOffset});
          layout_->directories.resize(layout_->directories.size() + kPakDirectoryEntrySize);
        }
        AppendEntry(name, *child, dataOffset);
      }
    }
  }

 private:
  void AppendEntry(const std::string& name, const PakWriter::Node& node, std::uint32_t dirOffset) {
    const auto nameOffset = static_cast<std::uint32_t>(layout_->names.size());
    AppendNameRecord(&layout_->names, name);
    std::uint32_t dataOffset = dirOffset;
    std::uint32_t packedSize = kPakStoredPlainly;
    if (!node.directory) {
      dataOffset = static_cast<std::uint32_t>(layout_->data.size());
      std::vector<std::uint8_t> packed;
      // Packing is tried only when enabled and the file is non-empty. The packed form is kept only
      // if PakPackingPays; otherwise the raw bytes are stored and packedSize stays
      // kPakStoredPlainly.
      if (packing_ && !node.bytes.empty())
        packed = PakCompress(node.bytes.data(), node.bytes.size());
      if (!packed.empty() && PakPackingPays(node.bytes.size(), packed.size())) {
        packedSize = static_cast<std::uint32_t>(packed.size());
        layout_->data.insert(layout_->data.end(), packed.begin(), packed.end());
      } else {
        layout_->data.insert(layout_->data.end(), node.bytes.begin(), node.bytes.end());
      }
    }
    const std::size_t at = layout_->files.size();
    // The entry is zero-filled to PakFileEntrySize(kWrittenVersion). Its fields are name offset,
    // attribute, three fixed file times, data offset, unpacked size and packed size; directories
    // get size 0 and are marked stored plainly.
    layout_->files.resize(at + PakFileEntrySize(kWrittenVersion), 0);
    std::uint8_t* e = layout_->files.data() + at;
    StoreU32(e, nameOffset);
    StoreU32(e + 4, node.directory ? kPakDirectoryAttribute : kFileAttribute);
    StoreU64(e + 8, kPakFixedFileTime);
    StoreU64(e + 16, kPakFixedFileTime);
    StoreU64(e + 24, kPakFixedFileTime);
    StoreU32(e + 32, dataOffset);
    StoreU32(e + 36, static_cast<std::uint32_t>(node.directory ? 0 : node.bytes.size()));
    StoreU32(e + 40, node.directory ? kPakStoredPlainly : packedSize);
  }

  bool packing_;
  Layout* layout_;
};

}  // namespace

bool PakPackingPays(std::uint64_t size, std::uint64_t packedSize) {
  // Packing that does not shrink the file never pays. Otherwise the saving must reach the fraction
  // Numerator/Denominator of size, tested by cross-multiplying in 64 bits instead of dividing.
  if (packedSize >= size) return false;
  return (size - packedSize) * kPakPackingSavesAtLeastDenominator >=
         size * kPakPackingSavesAtLeastNumerator;
}

// Returns an error message or nullptr. Printable ASCII without '\\' leaves nothing for code-page
// handling, and '/' cannot occur because Descend splits on it.
const char* PakCheckName(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name == "." || name == "..") return "\".\" and \"..\" cannot be stored";
  if (name.size() > kPakMaxNameLength) return "name longer than 255 bytes";
  for (const char c : name) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x20 || b > 0x7E) return "name is not printable ASCII";
    if (c == '\\') return "name holds a '\\'";
  }
  return nullptr;
}

PakWriter::PakWriter() : root_(std::make_unique<Node>()) {
  root_->directory = true;
}
PakWriter::~PakWriter() = default;

bool PakWriter::AddFile(std::string_view path, std::vector<std::uint8_t> bytes,
                        std::string* error) {
  auto node = std::make_unique<Node>();
  // Unpacked sizes are stored in 32-bit fields. The size is checked before bytes is moved into the
  // node.
  if (bytes.size() > UINT32_MAX) {
    *error = std::string(path) + ": file larger than 4 GiB";
    return false;
  }
  node->bytes = std::move(bytes);
  return AddNode(root_.get(), path, std::move(node), error);
}

bool PakWriter::AddDirectory(std::string_view path, std::string* error) {
  auto node = std::make_unique<Node>();
  node->directory = true;
  return AddNode(root_.get(), path, std::move(node), error);
}

// Build is const and lays the tree out again, including packing, on each call.
bool PakWriter::Build(const char* keyString, std::vector<std::uint8_t>* out,
                      std::string* error) const {
  Layout layout;
  LayoutBuilder(packing_, &layout).Build(*root_);

  // The data area follows the header directly and the table block follows the data. Inside the
  // table block, names start at 0, then the file table, then the directory table.
  const std::uint64_t dataAreaOffset = kPakHeaderSize;
  const std::uint64_t tableBlockOffset = dataAreaOffset + layout.data.size();
  const std::uint64_t fileTableOffset = layout.names.size();
  const std::uint64_t directoryTableOffset = fileTableOffset + layout.files.size();
  const std::uint64_t tableBlockSize = directoryTableOffset + layout.directories.size();
  // Header fields are 32-bit, so the table block's end offset must fit in them. On failure *out is
  // left untouched.
  if (tableBlockSize > kPakMaxTableBlockSize || tableBlockOffset + tableBlockSize > UINT32_MAX) {
    *error = "archive too large for the format";
    return false;
  }

  std::vector<std::uint8_t>& bytes = *out;
  bytes.assign(kPakHeaderSize, 0);
  StoreU16(bytes.data(), kPakMagic);
  StoreU16(bytes.data() + 2, kWrittenVersion);
  StoreU32(bytes.data() + 4, static_cast<std::uint32_t>(tableBlockSize));
  StoreU32(bytes.data() + 8, static_cast<std::uint32_t>(dataAreaOffset));
  StoreU32(bytes.data() + 12, static_cast<std::uint32_t>(tableBlockOffset));
  StoreU32(bytes.data() + 16, static_cast<std::uint32_t>(fileTableOffset));
  StoreU32(bytes.data() + 20, static_cast<std::uint32_t>(directoryTableOffset));
  bytes.insert(bytes.end(), layout.data.begin(), layout.data.end());
  bytes.insert(bytes.end(), layout.names.begin(), layout.names.end());
  bytes.insert(bytes.end(), layout.files.begin(), layout.files.end());
  bytes.insert(bytes.end(), layout.directories.begin(), layout.directories.end());
  // XOR starts at file offset 0, so byte p gets key[p mod 12], header included, as the reader
  // expects.
  PakKeyConvert(bytes.size(), bytes.data(), 0, PakMakeKey(keyString));
  return true;
}

}  // namespace archive
