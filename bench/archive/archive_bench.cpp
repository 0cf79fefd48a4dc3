// Reads every file of a packed archive of ~50 MB of mixed data (tables, sprite-like pictures,
// sound-like waves, noise) through the archive layer, and measures the two inner loops against
// their yardsticks in the same run: unscrambling against memcpy, unpacking against zlib's inflate
// of the same files. The ratios are printed after the table.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/pak_compress.h"
#include "archive/pak_decompress.h"
#include "archive/pak_writer.h"
#include "archive/settings.h"
#include "archive/stream_functions.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The index i cycles through four kinds by i % 4, so the 40 files are ten each of tables,
// pictures, waves and noise.
constexpr std::size_t kFileCount = 40;
// 1250 * 1024 = 1,280,000 bytes per file, and 40 files make 51,200,000 bytes. The read and unpack
// buffers are also this size, so every file fits in one read.
constexpr std::size_t kFileSize = 1250 * 1024;  // 40 files: ~50 MB

// A 32-bit xorshift generator with shifts 13, 17 and 5. The fixed seed in Corpus makes the same
// bytes on every run.
class Xorshift {
 public:
  // A zero state stays zero under these xor-shifts, so seed 0 is replaced by 1.
  explicit Xorshift(std::uint32_t seed) : state_(seed ? seed : 1) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

 private:
  std::uint32_t state_;
};

// Each row takes its fields from different bits and moduli of one random word, with constant
// columns between them. The final resize cuts the last row mid-line, so the file is exactly size
// bytes.
Bytes MakeTable(std::size_t size, Xorshift& random) {
  std::string text = "id,kind,x,y,speed,angle,hp,score\n";
  while (text.size() < size) {
    const std::uint32_t r = random.Next();
    text += std::to_string(r % 5000) + "," + std::to_string(r % 7) + "," +
            std::to_string((r >> 8) % 640) + "," + std::to_string((r >> 16) % 480) + ",2.5,90," +
            std::to_string(r % 40) + ",100\n";
  }
  text.resize(size);
  return {text.begin(), text.end()};
}

Bytes MakePicture(std::size_t size, Xorshift& random) {
  Bytes out(size);
  std::uint8_t colour = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Every 64 bytes there is a one-in-four chance of a new colour, and that draw takes a second
    // word from the generator.
    if (i % 64 == 0 && random.Next() % 4 == 0) colour = static_cast<std::uint8_t>(random.Next());
    // In each 128-byte span the first 96 bytes are the colour and the last 32 hold the low byte of
    // i / 1024. For example, i = 100 gives (25 % 32) = 25, which is not below 24, so the byte is
    // 0.
    out[i] = (i / 4) % 32 < 24 ? colour : static_cast<std::uint8_t>(i / 1024);
  }
  return out;
}

Bytes MakeWave(std::size_t size, Xorshift& random) {
  Bytes out(size);
  for (std::size_t i = 0; i < size; ++i) {
    const double wave = std::sin(static_cast<double>(i) * 0.05) * 60.0 +
                        std::sin(static_cast<double>(i) * 0.31) * 20.0;
    // The two sines reach at most ±80 and the noise adds 0 to 4, so values stay within 48..212 and
    // fit a byte.
    out[i] = static_cast<std::uint8_t>(128 + static_cast<int>(wave) +
                                       static_cast<int>(random.Next() % 5));
  }
  return out;
}

Bytes MakeNoise(std::size_t size, Xorshift& random) {
  Bytes out(size);
  // The top 8 bits of each word give bytes with no structure to exploit.
  for (auto& b : out) b = static_cast<std::uint8_t>(random.Next() >> 24);
  return out;
}

// The fields packed, deflated and packedSizes are parallel lists indexed together. They hold only
// the files the packer made smaller.
struct Corpus {
  std::string directory;
  std::map<std::string, Bytes> files;    // archive path -> bytes
  std::vector<Bytes> packed;             // packed payloads of the files the packer packed
  std::vector<Bytes> deflated;           // the same files deflated by zlib
  std::vector<std::size_t> packedSizes;  // their unpacked sizes
  std::size_t totalBytes = 0;

  Corpus() {
    Xorshift random(20260101);
    for (std::size_t i = 0; i < kFileCount; ++i) {
      Bytes bytes;
      std::string name;
      // All generators share one random stream, so the order in which files are made decides their
      // bytes.
      switch (i % 4) {
        case 0:
          bytes = MakeTable(kFileSize, random);
          name = "csv/t" + std::to_string(i) + ".csv";
          break;
        case 1:
          bytes = MakePicture(kFileSize, random);
          name = "img/p" + std::to_string(i) + ".png";
          break;
        case 2:
          bytes = MakeWave(kFileSize, random);
          name = "snd/w" + std::to_string(i) + ".wav";
          break;
        default:
          bytes = MakeNoise(kFileSize, random);
          name = "bgm/n" + std::to_string(i) + ".ogg";
          break;
      }
      totalBytes += bytes.size();
      // The std::map keys by name, so later loops, and the archive, visit files in name order
      // rather than creation order.
      files[name] = std::move(bytes);
    }

    archive::PakWriter writer;
    std::string error;
    for (const auto& [name, bytes] : files) writer.AddFile(name, bytes, &error);
    Bytes image;
    // Errors from AddFile are not checked; only a failed Build aborts.
    if (!writer.Build(archive::kGameArchiveKeyString, &image, &error)) std::abort();

    char pattern[] = "/tmp/vxo-archive-bench-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a writable char array.
    if (::mkdtemp(pattern) == nullptr) std::abort();
    directory = pattern;
    std::ofstream(directory + "/data.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));

    for (const auto& [name, bytes] : files) {
      Bytes p = archive::PakCompress(bytes.data(), bytes.size());
      // Files that packing does not shrink are left out of both the unpack and the inflate sets,
      // so those two benchmarks cover the same files.
      if (p.size() >= bytes.size()) continue;  // stored: nothing to unpack
      // compressBound gives the worst-case size, and compress writes the actual size back into
      // deflatedSize.
      uLongf deflatedSize = compressBound(bytes.size());
      Bytes d(deflatedSize);
      if (compress(d.data(), &deflatedSize, bytes.data(), bytes.size()) != Z_OK) std::abort();
      d.resize(deflatedSize);
      packedSizes.push_back(bytes.size());
      packed.push_back(std::move(p));
      deflated.push_back(std::move(d));
    }
  }
  ~Corpus() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
};

// A function-local static builds the corpus once, on first use, and shares it between the
// benchmarks and the reporter.
const Corpus& TheCorpus() {
  static const Corpus corpus;
  return corpus;
}

void BM_ReadEveryFileThroughTheLayer(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  const auto previous = std::filesystem::current_path();
  // The layer finds data.dat relative to the current directory, which is restored at the end.
  std::filesystem::current_path(corpus.directory);
  archive::ApplyGameArchiveSettings();
  Bytes buffer(kFileSize);
  for (auto _ : state) {
    for (const auto& [name, bytes] : corpus.files) {
      const archive::StreamHandle file = archive::StreamOpen(("data/" + name).c_str(), 0, 0, 0);
      const std::int64_t n =
          archive::StreamRead(buffer.data(), 1, static_cast<std::int64_t>(buffer.size()), file);
      archive::StreamClose(file);
      // A read must return the file's whole size; anything less marks the run as failed.
      if (n != static_cast<std::int64_t>(bytes.size())) state.SkipWithError("short read");
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  // For example, 3 iterations give 3 * 51,200,000 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.totalBytes));
  // Releases the archives opened by the loop before the current directory is restored.
  archive::CloseUnusedArchives();
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_ReadEveryFileThroughTheLayer)->Unit(benchmark::kMillisecond);

// 16 << 20 = 16,777,216 bytes.
constexpr std::size_t kBlock = 16 << 20;

void BM_Unscramble(benchmark::State& state) {
  Bytes block(kBlock, 0x5A);
  const archive::PakKey key = archive::PakMakeKey(archive::kGameArchiveKeyString);
  for (auto _ : state) {
    // The same block is unscrambled in place on every iteration. ClobberMemory keeps those writes
    // from being optimised away.
    archive::PakKeyConvert(block.size(), block.data(), 7, key);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}
BENCHMARK(BM_Unscramble)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state) {
  Bytes from(kBlock, 0x5A);
  Bytes to(kBlock);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBlock);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_Unpack(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  Bytes out(kFileSize);
  // This total grows across all iterations, so it is passed to SetBytesProcessed as is, not
  // multiplied by iterations().
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < corpus.packed.size(); ++i) {
      const Bytes& p = corpus.packed[i];
      if (archive::PakDecompress(p.data(), p.size(), out.data(), out.size()) < 0)
        state.SkipWithError("bad");
      // Throughput counts unpacked bytes, matching the bytes zlib produces below.
      bytes += corpus.packedSizes[i];
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond);

void BM_ZlibInflate(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  Bytes out(kFileSize);
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < corpus.deflated.size(); ++i) {
      // uncompress overwrites size with the bytes it produced, so size is reset to the buffer size
      // before each call.
      uLongf size = out.size();
      const Bytes& d = corpus.deflated[i];
      if (uncompress(out.data(), &size, d.data(), d.size()) != Z_OK) state.SkipWithError("bad");
      bytes += size;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

// Prints the table as usual, then the ratios of the pairs measured in this run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  // Keeps each benchmark's bytes_per_second rate, set through SetBytesProcessed, before printing
  // as usual.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end()) rates_[run.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Finalize runs after every benchmark, so both rates of a pair are known here; a ratio above 1
    // means the first of the pair is faster.
    PrintRatio("unscramble / memcpy", "BM_Unscramble", "BM_Memcpy");
    PrintRatio("unpack / zlib inflate", "BM_Unpack", "BM_ZlibInflate");
    // If only the unscramble and memcpy benchmarks ran, this call builds the corpus now.
    const Corpus& corpus = TheCorpus();
    std::size_t packed = 0;
    std::size_t deflated = 0;
    for (std::size_t i = 0; i < corpus.packed.size(); ++i) {
      packed += corpus.packed[i].size();
      deflated += corpus.deflated[i].size();
    }
    std::printf("archive: %zu files, %.1f MB; packed files: %zu, packed %.1f MB (zlib %.1f MB)\n",
                corpus.files.size(), static_cast<double>(corpus.totalBytes) / 1e6,
                corpus.packed.size(), static_cast<double>(packed) / 1e6,
                static_cast<double>(deflated) / 1e6);
  }

 private:
  void PrintRatio(const char* what, const std::string& a, const std::string& b) {
    const auto ia = rates_.find(a);
    const auto ib = rates_.find(b);
    // A pair is skipped when either benchmark did not run or the divisor's rate is not positive.
    if (ia == rates_.end() || ib == rates_.end() || ib->second <= 0) return;
    std::printf("%s throughput ratio: %.2f\n", what, ia->second / ib->second);
  }
  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // The custom reporter is passed in here, which is why main is written out rather than taken from
  // BENCHMARK_MAIN.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
