// Seeds of archive_reader (archives' plain bytes) and pak_decompress (packed data).
#include "archive/pak_compress.h"
#include "archive/pak_key.h"
#include "archive/pak_writer.h"
#include "archive/settings.h"
#include "seeds.h"

namespace fuzz_seeds {
namespace {

// An archive's plain bytes (the fuzzer scrambles its input itself).
Bytes PlainArchive(bool packing, int files) {
  // The writer's AddFile and Build results are not checked here.
  archive::PakWriter writer;
  writer.set_packing(packing);
  std::string error;
  writer.AddFile("csv/Bgm.csv", Text("1,2\n3,4\n1,2\n3,4\n1,2\n3,4\n"), &error);
  // File i is "img/sub/f<i>.txt" holding 40 + i copies of the letter 'a' + i % 26; for example, i
  // = 2 gives f2.txt with 42 'c'.
  for (int i = 0; i < files; ++i) {
    writer.AddFile("img/sub/f" + std::to_string(i) + ".txt",
                   Text(std::string(40 + i, 'a' + i % 26)), &error);
  }
  writer.AddDirectory("empty", &error);
  Bytes bytes;
  writer.Build(archive::kGameArchiveKeyString, &bytes, &error);
  // Build's output goes through the same key conversion, with the same key, that the reader fuzzer
  // applies to its input before opening it.
  archive::PakKeyConvert(bytes.size(), bytes.data(), 0,
                         archive::PakMakeKey(archive::kGameArchiveKeyString));
  return bytes;
}

}  // namespace

void WriteArchiveSeeds(const std::filesystem::path& root) {
  // The three seeds are 3 files packed, 2 files stored without packing, and 12 files packed.
  Write(root / "archive_reader" / "packed", PlainArchive(true, 3));
  Write(root / "archive_reader" / "stored", PlainArchive(false, 2));
  Write(root / "archive_reader" / "many", PlainArchive(true, 12));

  // The pak_decompress seeds are PakCompress's output for a long run of one letter, repeated CSV
  // lines, and a repeating binary pattern with high bytes, written as seed0 to seed2.
  const std::vector<Bytes> inputs = {
      Text("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"),
      Text("id,name\n1,one\n2,two\n3,three\n1,one\n2,two\n3,three\n"),
      Bytes{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 255, 255, 255, 254, 0, 1, 2, 3},
  };
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    Write(root / "pak_decompress" / ("seed" + std::to_string(i)),
          archive::PakCompress(inputs[i].data(), inputs[i].size()));
  }
}

}  // namespace fuzz_seeds
