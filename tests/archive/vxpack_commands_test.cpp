// The archive tool's work on hostile input: trees with links, and archives whose reads fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/byte_source.h"
#include "archive/pak_writer.h"
#include "archive/settings.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tools/vxpack/vxpack_commands.h"

namespace {

namespace fs = std::filesystem;

// Each case adds one symbolic link to a tree holding a.txt and sub/. AddTree must fail with an
// error that mentions a symbolic link, whether the link loops, points at a file or dangles.
TEST(VxpackTree, RefusesSymbolicLinksWhereverTheyPoint) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& tree);
  };
  const Case cases[] = {
      {"a link to its parent folder",
       [](const fs::path& tree) { fs::create_directory_symlink("..", tree / "sub" / "up"); }},
      {"a link to the tree itself",
       [](const fs::path& tree) { fs::create_directory_symlink(tree, tree / "sub" / "again"); }},
      {"a link to a file",
       [](const fs::path& tree) { fs::create_symlink(tree / "a.txt", tree / "sub" / "b.txt"); }},
      {"a dangling link", [](const fs::path& tree) { fs::create_symlink("nowhere", tree / "z"); }},
  };
  for (const Case& c : cases) {
    vxo::test::TempDir dir;
    const fs::path tree = dir.path();
    fs::create_directory(tree / "sub");
    vxo::test::WriteFileBytes(tree / "a.txt", std::vector<std::uint8_t>{'a'});
    c.make(tree);
    archive::PakWriter writer;
    std::string error;
    EXPECT_FALSE(vxpack::AddTree(&writer, tree.string(), &error)) << c.what;
    EXPECT_NE(error.find("a symbolic link"), std::string::npos) << c.what << ": " << error;
  }
}

// A tree with a file and an empty folder packs. A path that does not exist fails.
TEST(VxpackTree, PacksRegularFilesAndFolders) {
  vxo::test::TempDir dir;
  fs::create_directories(dir.path() / "csv" / "empty");
  vxo::test::WriteFileBytes(dir.path() / "csv" / "Bgm.csv", std::vector<std::uint8_t>{'1'});
  archive::PakWriter writer;
  std::string error;
  EXPECT_TRUE(vxpack::AddTree(&writer, dir.path().string(), &error)) << error;
  EXPECT_FALSE(vxpack::AddTree(&writer, (dir.path() / "missing").string(), &error));
}

// An archive file whose reads fail from a given offset on, as a failing disk would.
class FailingSource final : public archive::ByteSource {
 public:
  // Reads pass through until Arm. After that, any read ending past failFrom returns -1.
  FailingSource(std::vector<std::uint8_t> bytes, std::uint64_t failFrom)
      : bytes_(archive::MakeMemorySource(std::move(bytes))), failFrom_(failFrom) {}
  std::uint64_t Size() const override { return bytes_->Size(); }
  std::int64_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override {
    // The whole read fails, not just its tail. With failFrom 100, a read of 10 at offset 95 ends
    // at 105 and fails.
    if (armed_ && offset + size > failFrom_) return -1;
    return bytes_->ReadAt(offset, buffer, size);
  }
  void Arm() { armed_ = true; }

 private:
  std::unique_ptr<archive::ByteSource> bytes_;
  std::uint64_t failFrom_;
  bool armed_ = false;  // the header and tables read first
};

TEST(VxpackCat, AReadErrorIsAFailureNotTheEnd) {
  // "big.bin" (200 000 bytes of noise, stored) lies first in the data area, after the header.
  std::vector<std::uint8_t> noise(200000);
  std::uint32_t s = 7;
  // Gives the same bytes on every run: each byte is the top 8 bits of the next linear congruential
  // state, starting from seed 7.
  for (auto& b : noise) b = static_cast<std::uint8_t>((s = s * 1103515245u + 12345u) >> 24);
  archive::PakWriter writer;
  std::string error;
  ASSERT_TRUE(writer.AddFile("big.bin", noise, &error));
  ASSERT_TRUE(writer.AddFile("small.txt", std::vector<std::uint8_t>(100000, 'x'), &error));
  std::vector<std::uint8_t> image;
  ASSERT_TRUE(writer.Build(archive::kGameArchiveKeyString, &image, &error));

  struct Case {
    const char* path;
    std::uint64_t failFrom;
    const char* expected;  // nullptr: succeeds
  };
  // The first case fails part way through big.bin's data. The second fails on small.txt's data,
  // read whole at open. The third names an absent file. The fourth sets failFrom at the image
  // size, which no read can pass, so all 200000 bytes are written.
  const Case cases[] = {
      {"big.bin", 24 + 100000, "big.bin: read error after 65536 of 200000 bytes"},
      {"small.txt", 24 + 200000, "small.txt: cannot be read"},  // packed: read whole at open
      {"missing.bin", 0, "no file missing.bin"},
      {"big.bin", image.size(), nullptr},
  };
  for (const Case& c : cases) {
    auto source = std::make_unique<FailingSource>(image, c.failFrom);
    FailingSource* failing = source.get();
    archive::PAK_ARCHIVE pak;
    ASSERT_EQ(
        archive::PakOpenArchiveStreamed(&pak, std::move(source), archive::kGameArchiveKeyString),
        0);
    // Armed only after PakOpenArchiveStreamed, so the header and tables read during the open
    // succeed.
    failing->Arm();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    error.clear();
    const bool ok = vxpack::CatFile(pak, c.path, out, &error);
    // The position in the temporary file is the number of bytes CatFile wrote. It is checked only
    // when CatFile should succeed.
    const long written = std::ftell(out);
    std::fclose(out);
    if (c.expected == nullptr) {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(written, 200000);
    } else {
      EXPECT_FALSE(ok) << c.path;
      EXPECT_EQ(error, c.expected);
    }
  }
}

}  // namespace
