// The path-to-archive layer over a recording fake disk: which archive candidates are tried, in
// which order, when the cache answers, and that a covered path never reaches the disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive_layer.h"
#include "archive/disk_access.h"
#include "archive/log.h"
#include "archive/settings.h"
#include "archive/stream_functions.h"
#include "archive_fixture.h"
#include "tests/support/temp_dir.h"

namespace archive {
namespace {

using testing::MakeHandArchive;
using Strings = std::vector<std::string>;

// Disk reached through the DiskAccess table installed in SetUp. The free Fake* functions read the
// maps below and append to the Strings records, so a test can assert the exact order in which the
// layer asked for archives and plain files.
struct FakeDisk {
  Strings archiveOpens;  // candidate archive files, as asked
  Strings diskOpens;     // plain-disk opens, as asked
  // Archive images keyed by absolute path, as At() builds them, served by FakeOpenArchive.
  std::map<std::string, std::vector<std::uint8_t>> archives;
  // Plain files keyed by the path exactly as the layer passes it to FakeOpen, so relative paths
  // here stay relative.
  std::map<std::string, std::vector<std::uint8_t>> files;
  struct OpenFile {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
  };
  // Handle h names open[h - 1]. A closed file's slot is reset, not erased, so later handles keep
  // their numbers and a second close of the same handle finds an empty optional.
  std::vector<std::optional<OpenFile>> open;
  std::map<std::string, std::intptr_t> finds;  // disk finds that succeed, by path
  std::vector<std::intptr_t> findCloses;
  // Stays 0 in every test. The layer must release its lock before any call that reaches the disk.
  int callsUnderLayerLock = 0;  // disk opens and finds made while the layer's lock was held
  std::vector<std::pair<std::uint64_t, std::size_t>> archiveReads;  // (offset, size) as read
  // Archive opens wait (up to a second) until this many threads are opening at once.
  int archiveOpenGate = 0;
  // Threads now inside WaitAtTheGate; gateMet turns true when this reaches archiveOpenGate.
  int archiveOpensInside = 0;
  bool gateMet = false;
  std::mutex mutex;  // for the gate, and the records above once several threads open archives
  std::condition_variable gateChanged;
};

// Points at the running test's FakeDisk between SetUp and TearDown. The Fake* functions need it
// because the DiskAccess table holds plain function pointers with no context.
FakeDisk* g_fake = nullptr;
std::string g_log;

// Whether another thread finds the layer's lock taken (asked from this thread, try_lock on a
// mutex it holds would be undefined).
bool LayerLockIsHeld() {
  // The probe runs on a new thread that is joined before returning, so held is written by the time
  // it is read. A successful try_lock is undone at once, so the layer's lock is left as found.
  bool held = false;
  std::thread([&] {
    held = !TheArchiveLayer().mutex.try_lock();
    if (!held) TheArchiveLayer().mutex.unlock();
  }).join();
  return held;
}

// Called by FakeOpen, FakeFindFirst and (when no gate is set) FakeOpenArchive, so each disk call
// made under the layer's lock is counted once.
void NoteLayerLock() {
  if (LayerLockIsHeld()) ++g_fake->callsUnderLayerLock;
}

// Handle 0, handles past the end of open and closed slots all give nullptr, which the callers turn
// into -1.
FakeDisk::OpenFile* FakeFile(StreamHandle h) {
  if (h == 0 || h > g_fake->open.size() || !g_fake->open[h - 1]) return nullptr;
  return &*g_fake->open[h - 1];
}

// The open is recorded before the lookup, so failed opens show in diskOpens too. A missing path
// returns 0, the failure handle.
StreamHandle FakeOpen(const char* path, int, int, int) {
  g_fake->diskOpens.push_back(path);
  NoteLayerLock();
  const auto it = g_fake->files.find(path);
  if (it == g_fake->files.end()) return 0;
  g_fake->open.push_back(FakeDisk::OpenFile{it->second, 0});
  // The new handle is the vector's size. The third open returns 3 even when the first two are
  // already closed.
  return static_cast<StreamHandle>(g_fake->open.size());
}
int FakeClose(StreamHandle h) {
  if (!FakeFile(h)) return -1;
  g_fake->open[h - 1].reset();
  return 0;
}
std::int64_t FakeTell(StreamHandle h) {
  return FakeFile(h) ? static_cast<std::int64_t>(FakeFile(h)->position) : -1;
}
int FakeSeek(StreamHandle h, std::int64_t offset, int) {
  if (!FakeFile(h)) return -1;
  FakeFile(h)->position = static_cast<std::size_t>(offset);
  return 0;
}
// Copies at most size * count bytes from the current position and returns whole items only. With
// 10 bytes left, size 4 and count 3, n is min(12, 10) = 10, position moves by 10 and 10 / 4
// returns 2.
std::int64_t FakeRead(void* buffer, std::int64_t size, std::int64_t count, StreamHandle h) {
  FakeDisk::OpenFile* f = FakeFile(h);
  if (!f) return -1;
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(size * count), f->bytes.size() - f->position);
  std::copy_n(f->bytes.begin() + static_cast<std::ptrdiff_t>(f->position), n,
              static_cast<std::uint8_t*>(buffer));
  f->position += n;
  return static_cast<std::int64_t>(n) / size;
}
// A valid handle is never at end of file on this disk.
int FakeEof(StreamHandle h) {
  return FakeFile(h) ? 0 : -1;
}
int FakeIdle(StreamHandle h) {
  return FakeFile(h) ? 1 : -1;
}
// Directory calls fail on this disk. Getting the directory still leaves an empty string in the
// buffer.
int FakeSetDirectory(const char*) {
  return -1;
}
int FakeGetDirectory(char* buffer) {
  buffer[0] = '\0';
  return -1;
}
// Finds are recorded in diskOpens with a "find " prefix, so one list shows opens and finds in
// order. A pattern not in finds returns -1.
std::intptr_t FakeFindFirst(const char* path, StreamFindResult*) {
  g_fake->diskOpens.push_back(std::string("find ") + path);
  NoteLayerLock();
  const auto it = g_fake->finds.find(path);
  return it == g_fake->finds.end() ? -1 : it->second;
}
int FakeFindNext(std::intptr_t, StreamFindResult*) {
  return -1;
}
// Records the handle so a test can check the layer closed the disk's find.
int FakeFindClose(std::intptr_t find) {
  g_fake->findCloses.push_back(find);
  return 0;
}

// An archive file that notes every read made of it.
class RecordingSource final : public ByteSource {
 public:
  // Wraps an in-memory source holding its own copy of the archive image.
  explicit RecordingSource(std::vector<std::uint8_t> bytes)
      : bytes_(MakeMemorySource(std::move(bytes))) {}
  std::uint64_t Size() const override { return bytes_->Size(); }
  std::int64_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override {
    // After TearDown g_fake is null and reads pass through unrecorded. The lock is needed because
    // several threads can read archives at once.
    if (g_fake) {
      std::lock_guard lock(g_fake->mutex);
      g_fake->archiveReads.emplace_back(offset, size);
    }
    return bytes_->ReadAt(offset, buffer, size);
  }

 private:
  std::unique_ptr<ByteSource> bytes_;
};

// Holds each archive open until archiveOpenGate threads are inside at once, or for up to a second.
// With the gate at 0 it returns at once. The thread that brings the count to the gate sets
// gateMet, and notify_all wakes the ones already waiting.
void WaitAtTheGate() {
  std::unique_lock lock(g_fake->mutex);
  if (g_fake->archiveOpenGate == 0) return;
  if (++g_fake->archiveOpensInside == g_fake->archiveOpenGate) g_fake->gateMet = true;
  g_fake->gateChanged.notify_all();
  g_fake->gateChanged.wait_for(lock, std::chrono::seconds(1), [] { return g_fake->gateMet; });
}

// The lock probe runs only without a gate. With several threads opening at once, a held lock could
// belong to another thread.
std::unique_ptr<ByteSource> FakeOpenArchive(const char* path, int* error) {
  if (g_fake->archiveOpenGate == 0) NoteLayerLock();
  WaitAtTheGate();
  std::lock_guard lock(g_fake->mutex);
  g_fake->archiveOpens.push_back(path);
  const auto it = g_fake->archives.find(path);
  // A missing archive reports ENOENT through error and returns null.
  if (it == g_fake->archives.end()) {
    *error = ENOENT;
    return nullptr;
  }
  // Each open gets a fresh RecordingSource over its own copy of the image, so two opens of one
  // path give two independent sources.
  return std::make_unique<RecordingSource>(it->second);
}

// Messages are appended unchanged, so tests compare whole lines including their newline, and an
// empty g_log means nothing was logged.
void CaptureLog(std::string_view message) {
  g_log += message;
}

class StreamLayer : public ::testing::Test {
 protected:
  // Installs the fake disk and the log sink, then applies the game's archive settings. cwd_ is
  // what At() prefixes, because the layer asks for candidate archives by absolute path under the
  // current directory.
  void SetUp() override {
    g_fake = &fake_;
    g_log.clear();
    const DiskAccess access = {
        {FakeOpen, FakeClose, FakeTell, FakeSeek, FakeRead, FakeEof, FakeIdle, FakeSetDirectory,
         FakeGetDirectory, FakeFindFirst, FakeFindNext, FakeFindClose},
        FakeOpenArchive};
    SetDiskAccess(&access);
    SetLogSink(CaptureLog);
    ApplyGameArchiveSettings();
    cwd_ = std::filesystem::current_path().string();
  }
  // Undoes everything SetUp and the tests set, and returns extension and key string to their
  // defaults, so one test's settings do not reach the next.
  void TearDown() override {
    SetDiskAccess(nullptr);
    SetLogSink(nullptr);
    SetArchiveExtension(nullptr);
    SetArchiveKeyString(nullptr);
    g_fake = nullptr;
  }

  std::string At(const std::string& relative) const { return cwd_ + "/" + relative; }

  // Places a two-entry hand archive, scrambled with the game's key, at the given path under the
  // current directory.
  void AddDataArchive(const std::string& relative) {
    fake_.archives[At(relative)] = MakeHandArchive(2).Scrambled(PakMakeKey(kGameArchiveKeyString));
  }

  // Opens, reads everything and closes; "<none>" when the open fails.
  static std::string Slurp(const char* path) {
    // Handle 0 is StreamOpen's failure value.
    const StreamHandle file = StreamOpen(path, 0, 0, 0);
    if (file == 0) return "<none>";
    std::string out;
    char buffer[64];
    // Reads 64-byte chunks until a read returns 0 at the end or -1 on a bad handle.
    for (std::int64_t n; (n = StreamRead(buffer, 1, sizeof buffer, file)) > 0;)
      out.append(buffer, n);
    EXPECT_EQ(StreamClose(file), 0);
    return out;
  }

  // Clears only the records. The layer's cache and its open archives stay, which the cache tests
  // rely on.
  void Forget() {
    fake_.archiveOpens.clear();
    fake_.diskOpens.clear();
  }

  FakeDisk fake_;
  std::string cwd_;
};

// With no archives present, the layer tries one candidate per folder, data.dat then data/csv.dat,
// from the shortest path down. It then falls back to the disk with the normalised path.
TEST_F(StreamLayer, TriesEveryFolderBelowTheCurrentDirectoryShortestFirst) {
  fake_.files["data/csv/Bgm.csv"] = testing::Bytes("disk");
  EXPECT_EQ(Slurp("data/csv/Bgm.csv"), "disk");
  EXPECT_EQ(fake_.archiveOpens, (Strings{At("data.dat"), At("data/csv.dat")}));
  EXPECT_EQ(fake_.diskOpens, (Strings{"data/csv/Bgm.csv"}));
}

TEST_F(StreamLayer, SpellingsOfOnePathAreLookedUpAlike) {
  for (const char* path :
       {"data//csv/./Bgm.csv", "data/img/../csv/Bgm.csv", "data\\csv\\Bgm.csv",
        "./data/csv/Bgm.csv", "../../data/csv/Bgm.csv", "data/csv/x/../../csv/Bgm.csv"}) {
    Forget();
    EXPECT_EQ(StreamOpen(path, 0, 0, 0), 0u);
    EXPECT_EQ(fake_.archiveOpens, (Strings{At("data.dat"), At("data/csv.dat")})) << path;
    EXPECT_EQ(fake_.diskOpens, (Strings{"data/csv/Bgm.csv"})) << path;
  }
}

// A path with no folder yields no candidate, so only the disk is asked.
TEST_F(StreamLayer, AFileInTheCurrentDirectoryHasNoArchive) {
  EXPECT_EQ(StreamOpen("config.dat", 0, 0, 0), 0u);
  EXPECT_EQ(fake_.archiveOpens, Strings{})
      << "the current directory's own archive would be an ancestor's";
  EXPECT_EQ(fake_.diskOpens, (Strings{"config.dat"}));
}

// The first lookup finds data.dat and caches it. Later paths under data/ go straight to the open
// archive with no candidate opens. Lookup ignores case and accepts backslashes, so
// data\csv\bgm.csv finds Bgm.csv.
TEST_F(StreamLayer, CoveredPathsAreServedFromTheArchiveAndTheCacheAnswersNextTime) {
  AddDataArchive("data.dat");
  EXPECT_EQ(Slurp("data/csv/Bgm.csv"), "1,2\n");
  EXPECT_EQ(fake_.archiveOpens, (Strings{At("data.dat")}));
  Forget();
  EXPECT_EQ(Slurp("data/A.TXT"), std::string(11, 'A'));
  EXPECT_EQ(Slurp("data\\csv\\bgm.csv"), "1,2\n");
  EXPECT_EQ(fake_.archiveOpens, Strings{}) << "served by the cache and the open archive";
  EXPECT_EQ(fake_.diskOpens, Strings{});
}

// Once an archive covers data/, a name missing from it fails without falling back to the disk.
// Nothing is logged for it.
TEST_F(StreamLayer, AFileMissingFromItsArchiveIsNotFoundAndTheDiskIsNotTouched) {
  AddDataArchive("data.dat");
  fake_.files["data/csv/Other.csv"] = testing::Bytes("on disk");
  EXPECT_EQ(StreamOpen("data/csv/Other.csv", 0, 0, 0), 0u);
  EXPECT_EQ(StreamOpen("data/CSV", 0, 0, 0), 0u) << "a directory is not a file";
  EXPECT_EQ(fake_.diskOpens, Strings{});
  EXPECT_EQ(g_log, "") << "a missing entry is not worth a message";
}

// The cache matches whole folder names. data2/a.txt shares the text prefix "data" but lies outside
// data/, so data2.dat is still tried.
TEST_F(StreamLayer, ASiblingWithTheSamePrefixNeverHitsTheCache) {
  AddDataArchive("data.dat");
  EXPECT_EQ(Slurp("data/a.txt"), std::string(11, 'A'));
  Forget();
  fake_.files["data2/a.txt"] = testing::Bytes("data2");
  EXPECT_EQ(Slurp("data2/a.txt"), "data2");
  EXPECT_EQ(fake_.archiveOpens, (Strings{At("data2.dat")}));
}

TEST_F(StreamLayer, AFailedReopenOfTheCachedArchiveSearchesAfresh) {
  AddDataArchive("data.dat");
  EXPECT_EQ(Slurp("data/csv/Bgm.csv"), "1,2\n");
  // data.dat goes away and data/csv.dat (with Bgm.csv at its root) appears.
  CloseUnusedArchives();
  fake_.archives.erase(At("data.dat"));
  testing::HandArchive csv = MakeHandArchive(2);
  fake_.archives[At("data/csv.dat")] = csv.Scrambled(PakMakeKey(kGameArchiveKeyString));
  Forget();
  EXPECT_EQ(Slurp("data/csv/a.txt"), std::string(11, 'A'));
  EXPECT_EQ(fake_.archiveOpens, (Strings{At("data.dat"), At("data.dat"), At("data/csv.dat")}));
}

// Works in a fresh temporary directory. After moving into data/sub, data.dat lies above the
// current directory, so neither a plain name nor ../a.txt is served from it, even though the cache
// holds that archive.
TEST_F(StreamLayer, TheCacheNeverServesAnArchiveAboveTheCurrentDirectory) {
  vxo::test::TempDir temp(vxo::test::TempDir::kEnter);
  std::filesystem::create_directories("data/sub");
  fake_.archives[temp.path().string() + "/data.dat"] =
      MakeHandArchive(2).Scrambled(PakMakeKey(kGameArchiveKeyString));
  EXPECT_EQ(Slurp("data/a.txt"), std::string(11, 'A'));
  std::filesystem::current_path("data/sub");
  Forget();
  EXPECT_EQ(StreamOpen("a.txt", 0, 0, 0), 0u);
  EXPECT_EQ(fake_.archiveOpens, Strings{});
  EXPECT_EQ(fake_.diskOpens, (Strings{"a.txt"}));
  Forget();
  EXPECT_EQ(StreamOpen("../a.txt", 0, 0, 0), 0u) << "\"..\" never leaves the current directory";
  EXPECT_EQ(fake_.diskOpens, (Strings{"a.txt"}));
}

// An absolute path outside the current directory gets no candidates and reaches the disk
// unchanged. One below it is treated like its relative form.
TEST_F(StreamLayer, AbsolutePathsOutsideTheCurrentDirectoryGoToTheDiskAsThemselves) {
  EXPECT_EQ(StreamOpen("/nowhere/data/x.png", 0, 0, 0), 0u);
  EXPECT_EQ(fake_.archiveOpens, Strings{});
  EXPECT_EQ(fake_.diskOpens, (Strings{"/nowhere/data/x.png"}));
  Forget();
  AddDataArchive("data.dat");
  EXPECT_EQ(Slurp((cwd_ + "/data/a.txt").c_str()), std::string(11, 'A'))
      << "below the current directory";
}

// Two files from one archive share one slot with referenceCount 2. Closing both drops the count to
// 0, but the slot stays until CloseUnusedArchives.
TEST_F(StreamLayer, TwoFilesShareOneArchiveEntryThatOutlivesThem) {
  AddDataArchive("data.dat");
  const StreamHandle a = StreamOpen("data/a.txt", 0, 0, 0);
  const StreamHandle b = StreamOpen("data/csv/bgm.csv", 0, 0, 0);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  ArchiveLayer& layer = TheArchiveLayer();
  ASSERT_EQ(layer.archivesInUse, 1u);
  // archivesInUse being 1 was asserted just above, so a non-null slot exists to dereference.
  const auto& slot = *std::find_if(layer.archives.begin(), layer.archives.end(),
                                   [](auto& s) { return s != nullptr; });
  EXPECT_EQ(slot->referenceCount, 2);
  EXPECT_EQ(StreamClose(a), 0);
  EXPECT_EQ(StreamClose(b), 0);
  EXPECT_EQ(slot->referenceCount, 0);
  EXPECT_EQ(layer.archivesInUse, 1u) << "unreferenced archives stay open";
  CloseUnusedArchives();
  EXPECT_EQ(layer.archivesInUse, 0u);
}

// Once the first call has loaded the archive's tables, existence checks read no archive data. Only
// paths no archive covers reach the disk, and the disk file opened to check is closed again.
TEST_F(StreamLayer, ExistenceComesFromTheTablesAndNothingIsUnpacked) {
  AddDataArchive("data.dat");
  ASSERT_TRUE(StreamFileExists("data/csv/Bgm.csv"));  // opens the archive: header and tables
  fake_.archiveReads.clear();
  fake_.files["data/csv/Other.csv"] = testing::Bytes("on disk");
  fake_.files["elsewhere/a.txt"] = testing::Bytes("disk");
  struct Case {
    const char* path;
    bool exists;
  };
  const Case cases[] = {
      {"data/a.txt", true},           // packed
      {"data/CSV/BGM.CSV", true},     // stored
      {"data/CSV", false},            // a directory
      {"data/csv/Other.csv", false},  // covered by the archive, so never on the disk
      {"elsewhere/a.txt", true},      // no archive: the disk
      {"elsewhere/b.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StreamFileExists(c.path), c.exists) << c.path;
  EXPECT_FALSE(StreamFileExists(nullptr));
  EXPECT_TRUE(fake_.archiveReads.empty()) << "nothing of the archive's data is read";
  EXPECT_EQ(fake_.diskOpens, (Strings{"elsewhere/a.txt", "elsewhere/b.txt"}));
  EXPECT_TRUE(fake_.open.empty() || !fake_.open.back()) << "the disk's file is closed again";
  const ArchiveLayer& layer = TheArchiveLayer();
  for (const auto& slot : layer.archives) {
    if (slot) {
      EXPECT_EQ(slot->referenceCount, 0) << "every check gives its reference back";
    }
  }
}

// A stored entry is read through on each StreamRead, at the data area plus the position. A packed
// entry is read whole in one read at open and then served from memory.
TEST_F(StreamLayer, AStoredFileIsReadOnDemandAndAPackedOneWholeAtOpen) {
  AddDataArchive("data.dat");
  const testing::HandArchive hand = MakeHandArchive(2);
  ASSERT_TRUE(StreamFileExists("data/a.txt"));
  fake_.archiveReads.clear();

  const StreamHandle stored = StreamOpen("data/csv/Bgm.csv", 0, 0, 0);
  ASSERT_NE(stored, 0u);
  EXPECT_TRUE(fake_.archiveReads.empty()) << "opening a stored file reads none of it";
  char two[2];
  EXPECT_EQ(StreamRead(two, 1, 2, stored), 2);
  EXPECT_EQ(StreamSeek(stored, 3, 0), 0);
  // Seeking to 3 in the four bytes "1,2\n" leaves one byte. The read of 2 returns 1, and it is
  // recorded as (bgmData + 3, 1).
  EXPECT_EQ(StreamRead(two, 1, 2, stored), 1);
  const auto bgmData = static_cast<std::uint64_t>(hand.dataArea);  // "1,2\n" is first
  EXPECT_EQ(fake_.archiveReads,
            (std::vector<std::pair<std::uint64_t, std::size_t>>{{bgmData, 2}, {bgmData + 3, 1}}));
  EXPECT_EQ(StreamClose(stored), 0);

  fake_.archiveReads.clear();
  const StreamHandle packed = StreamOpen("data/a.txt", 0, 0, 0);
  ASSERT_NE(packed, 0u);
  EXPECT_EQ(fake_.archiveReads,
            (std::vector<std::pair<std::uint64_t, std::size_t>>{{hand.aTxtData, 13}}));
  EXPECT_EQ(StreamRead(two, 1, 2, packed), 2);
  EXPECT_EQ(fake_.archiveReads.size(), 1u) << "read from memory after the open";
  EXPECT_EQ(StreamClose(packed), 0);
}

// a.txt holds 11 bytes. After seeking to 1, 10 remain: three 4-byte items copy all 10 bytes but
// count as 2 whole items. Tell reaches 11, and end of file shows only after a read returns 0.
TEST_F(StreamLayer, ReadsReturnWholeItemsAndTheEndOfFileState) {
  AddDataArchive("data.dat");
  const StreamHandle file = StreamOpen("data/a.txt", 0, 0, 0);
  ASSERT_NE(file, 0u);
  char buffer[16];
  EXPECT_EQ(StreamSeek(file, 1, 0), 0);
  EXPECT_EQ(StreamRead(buffer, 4, 3, file), 2) << "ten bytes left: two whole items";
  EXPECT_EQ(StreamTell(file), 11) << "all ten bytes were copied";
  EXPECT_EQ(StreamEof(file), 0);
  EXPECT_EQ(StreamRead(buffer, 1, 1, file), 0);
  EXPECT_EQ(StreamEof(file), -1);
  EXPECT_EQ(StreamIdleCheck(file), 1);
  EXPECT_EQ(StreamRead(buffer, 0, 5, file), 0) << "an item size of 0 reads nothing";
  EXPECT_EQ(StreamClose(file), 0);
}

// Every call on a handle that is not open returns -1, including a handle that has already been
// closed.
TEST_F(StreamLayer, BadHandlesGiveMinusOne) {
  char buffer[4];
  StreamFindResult result;
  for (StreamHandle bad : {0u, 0x12345u, 0xF0000000u | 511u, 0xF0000000u | 512u, 0xFFFFFFFFu}) {
    EXPECT_EQ(StreamClose(bad), -1) << bad;
    EXPECT_EQ(StreamTell(bad), -1) << bad;
    EXPECT_EQ(StreamSeek(bad, 0, 0), -1) << bad;
    EXPECT_EQ(StreamRead(buffer, 1, 4, bad), -1) << bad;
    EXPECT_EQ(StreamEof(bad), -1) << bad;
    EXPECT_EQ(StreamIdleCheck(bad), -1) << bad;
    EXPECT_EQ(StreamFindNext(bad, &result), -1) << bad;
    EXPECT_EQ(StreamFindClose(bad), -1) << bad;
  }
  AddDataArchive("data.dat");
  const StreamHandle file = StreamOpen("data/a.txt", 0, 0, 0);
  ASSERT_NE(file, 0u);
  EXPECT_EQ(StreamClose(file), 0);
  EXPECT_EQ(StreamClose(file), -1) << "closed twice";
  EXPECT_EQ(StreamRead(buffer, 1, 4, file), -1);
}

// At most 512 files are open at once. The 513th open fails with the layer's message, and closing
// any one frees a place.
TEST_F(StreamLayer, The513thOpenFailsWithItsMessage) {
  AddDataArchive("data.dat");
  std::vector<StreamHandle> open;
  for (int i = 0; i < 512; ++i) {
    open.push_back(StreamOpen("data/a.txt", 0, 0, 0));
    ASSERT_NE(open.back(), 0u) << i;
  }
  EXPECT_EQ(StreamOpen("data/a.txt", 0, 0, 0), 0u);
  EXPECT_EQ(g_log, "同時に開けるファイルの数が限界を超えました\n");
  EXPECT_EQ(StreamClose(open.back()), 0);
  open.pop_back();
  const StreamHandle again = StreamOpen("data/a.txt", 0, 0, 0);
  EXPECT_NE(again, 0u) << "closing one frees a place";
  open.push_back(again);
  for (StreamHandle h : open) EXPECT_EQ(StreamClose(h), 0);
}

// A candidate holding junk is logged with its absolute path and reason, and the disk serves the
// file. The key string must not appear in the log.
TEST_F(StreamLayer, ABadArchiveIsLoggedWithItsPathAndReasonButNeverTheKey) {
  fake_.archives[At("data.dat")] = testing::Bytes("this is not an archive at all");
  fake_.files["data/a.txt"] = testing::Bytes("disk");
  EXPECT_EQ(Slurp("data/a.txt"), "disk") << "a candidate that fails to open is passed over";
  EXPECT_EQ(g_log, "archive " + At("data.dat") + ": not an archive, or made with another key\n");
  EXPECT_EQ(g_log.find(kGameArchiveKeyString), std::string::npos);
}

// Each file read under a broken archive tries it again; its line is written once for the run, and
// once more only when it fails for another reason.
TEST_F(StreamLayer, ABadArchiveIsLoggedOncePerReason) {
  fake_.archives[At("data.dat")] = testing::Bytes("this is not an archive at all");
  fake_.files["data/a.txt"] = testing::Bytes("a");
  fake_.files["data/b.txt"] = testing::Bytes("b");
  const std::string notAnArchive =
      "archive " + At("data.dat") + ": not an archive, or made with another key\n";
  for (const char* path : {"data/a.txt", "data/b.txt", "data/a.txt"}) Slurp(path);
  // Closing unused archives does not reset the record of what was logged, so the next check adds
  // no line.
  CloseUnusedArchives();  // as the kit's start-up does
  EXPECT_TRUE(StreamFileExists("data/b.txt"));
  EXPECT_EQ(g_log, notAnArchive);

  // The two-byte image fails for a different reason, so exactly one new line follows.
  fake_.archives[At("data.dat")] = testing::Bytes("DX");
  Slurp("data/a.txt");
  Slurp("data/b.txt");
  EXPECT_EQ(g_log,
            notAnArchive + "archive " + At("data.dat") + ": too short for an archive header\n");
}

// What the message about a file that did not open names: the first candidate archive that is
// there but does not open, as the disk is asked for it, and only when no archive serves the path.
TEST_F(StreamLayer, AnUnreadableArchiveIsNamedForThePathsItWouldServe) {
  const std::vector<std::uint8_t> notAnArchive = testing::Bytes("this is not an archive at all");
  const std::vector<std::uint8_t> tooShort = testing::Bytes("DX");
  fake_.archives[At("data.dat")] = notAnArchive;
  fake_.archives[At("data2/csv.dat")] = tooShort;
  fake_.archives[At("data3.dat")] = notAnArchive;
  fake_.archives[At("data3/csv.dat")] = tooShort;
  fake_.archives[At("data4.dat")] = notAnArchive;
  AddDataArchive("data4/csv.dat");
  AddDataArchive("data5.dat");
  struct Case {
    std::string path;
    std::string unreadable;
  };
  const Case cases[] = {
      {"data/a.txt", "data.dat: not an archive, or made with another key"},
      {"data2/csv/a.txt", "data2/csv.dat: too short for an archive header"},
      {"data3/csv/a.txt", "data3.dat: not an archive, or made with another key"},  // the first
      {"data4/csv/a.txt", ""},    // the deeper archive serves it
      {"data5/missing.txt", ""},  // served, and simply missing
      {"data6/a.txt", ""},        // no archive there: the disk serves it
      {"config.dat", ""},         // no archive is ever asked
      {cwd_ + "/../a.txt", ""},   // outside the current directory
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StreamUnreadableArchive(c.path.c_str()), c.unreadable) << c.path;
  }
  EXPECT_EQ(StreamUnreadableArchive(nullptr), "");
  for (const auto& slot : TheArchiveLayer().archives) {
    if (slot) {
      EXPECT_EQ(slot->referenceCount, 0) << "every question gives its reference back";
    }
  }
  // With the plain-disk functions selected there is no archive to name. The call after restores
  // the layer.
  SelectStreamFunctions(nullptr, true);
  EXPECT_EQ(StreamUnreadableArchive("data/a.txt"), "") << "the plain disk has no archives";
  SelectStreamFunctions(nullptr);
}

// An extension of 64 characters is refused and the default is used; 63 is kept. A 15-character key
// string is kept as its first 12, and an empty one clears the setting.
TEST_F(StreamLayer, SettingsFallBackToTheirDefaults) {
  SetArchiveExtension(std::string(64, 'x').c_str());
  EXPECT_EQ(StreamOpen("data/a.txt", 0, 0, 0), 0u);
  EXPECT_EQ(fake_.archiveOpens, (Strings{At("data.PAK")})) << "64 characters are refused";
  SetArchiveExtension(std::string(63, 'x').c_str());
  EXPECT_EQ(TheArchiveLayer().archiveExtension.size(), 63u);

  SetArchiveKeyString("ABCDEFGHIJKLMNO");
  EXPECT_TRUE(TheArchiveLayer().archiveKeyStringSet);
  EXPECT_EQ(TheArchiveLayer().archiveKeyString, "ABCDEFGHIJKL");
  SetArchiveKeyString("");
  EXPECT_FALSE(TheArchiveLayer().archiveKeyStringSet) << "an empty key string is no key string";
}

// The key is read on each archive open, and an archive that failed to open is not kept. So after
// the key changes, the same data.dat opens and serves a.txt.
TEST_F(StreamLayer, KeyStringIsReadAtEveryArchiveOpen) {
  fake_.archives[At("data.dat")] = MakeHandArchive(2).Scrambled(PakMakeKey("OTHER"));
  fake_.files["data/a.txt"] = testing::Bytes("disk");
  EXPECT_EQ(Slurp("data/a.txt"), "disk");
  SetArchiveKeyString("OTHER");
  EXPECT_EQ(Slurp("data/a.txt"), std::string(11, 'A'));
}

// A find in a covered folder lists ".", "..", then the folder's entries. Patterns under a covered
// folder never reach the disk, even when nothing matches.
TEST_F(StreamLayer, FindsInAnArchive) {
  AddDataArchive("data.dat");
  StreamFindResult result;
  const std::intptr_t find = StreamFindFirst("data/csv/*", &result);
  ASSERT_NE(find, -1);
  Strings names{result.name};
  while (StreamFindNext(find, &result) == 0) names.push_back(result.name);
  EXPECT_EQ(names, (Strings{".", "..", "Bgm.csv"}));
  EXPECT_EQ(StreamFindClose(find), 0);
  EXPECT_EQ(StreamFindFirst("data/csv/*.png", &result), -1);
  EXPECT_EQ(fake_.diskOpens, Strings{});
  EXPECT_EQ(StreamFindFirst("elsewhere/*.png", &result), -1);
  EXPECT_EQ(fake_.diskOpens, (Strings{"find elsewhere/*.png"}));
}

TEST_F(StreamLayer, TheDiskIsNeverAskedWithTheLayersLockHeld) {
  // A slow disk must not stall every other thread's reads (the audio thread's among them):
  // neither a candidate archive's open, header and tables nor a plain file's open.
  AddDataArchive("data.dat");
  EXPECT_EQ(Slurp("data/csv/Bgm.csv"), "1,2\n");
  EXPECT_EQ(StreamOpen("data2/csv/Bgm.csv", 0, 0, 0), 0u);  // two candidates, neither there
  EXPECT_EQ(fake_.archiveOpens, (Strings{At("data.dat"), At("data2.dat"), At("data2/csv.dat")}));
  EXPECT_EQ(fake_.callsUnderLayerLock, 0);
  fake_.files["elsewhere/a.txt"] = testing::Bytes("disk");
  fake_.finds["elsewhere/*.txt"] = 7;
  EXPECT_EQ(Slurp("elsewhere/a.txt"), "disk");
  StreamFindResult result;
  const std::intptr_t find = StreamFindFirst("elsewhere/*.txt", &result);
  ASSERT_NE(find, -1);
  EXPECT_EQ(StreamFindFirst("elsewhere/*.png", &result), -1);
  EXPECT_EQ(fake_.callsUnderLayerLock, 0);
  EXPECT_EQ(StreamFindClose(find), 0);
  // Closing the layer's find closes the disk's find, handle 7, once. The second close finds
  // nothing open.
  EXPECT_EQ(fake_.findCloses, (std::vector<std::intptr_t>{7})) << "the disk's find is closed";
  EXPECT_EQ(StreamFindClose(find), -1) << "closed twice";
}

// The gate of 2 keeps both threads inside FakeOpenArchive together, so both open data.dat. The
// layer keeps one entry and closes the other, leaving one slot with two references.
TEST_F(StreamLayer, ThreadsOpeningOneArchiveAtOnceShareOneEntry) {
  AddDataArchive("data.dat");
  fake_.archiveOpenGate = 2;
  StreamHandle handles[2] = {};
  std::thread other([&] { handles[1] = StreamOpen("data/a.txt", 0, 0, 0); });
  handles[0] = StreamOpen("data/csv/Bgm.csv", 0, 0, 0);
  other.join();
  EXPECT_TRUE(fake_.gateMet) << "the second open had to wait for the first to finish";
  EXPECT_EQ(fake_.archiveOpens, (Strings{At("data.dat"), At("data.dat")}));
  ASSERT_NE(handles[0], 0u);
  ASSERT_NE(handles[1], 0u);
  ArchiveLayer& layer = TheArchiveLayer();
  EXPECT_EQ(layer.archivesInUse, 1u) << "the archive opened second is closed again";
  const auto& slot = *std::find_if(layer.archives.begin(), layer.archives.end(),
                                   [](auto& s) { return s != nullptr; });
  EXPECT_EQ(slot->referenceCount, 2);
  char text[16] = {};
  EXPECT_EQ(StreamRead(text, 1, sizeof text, handles[0]), 4);
  EXPECT_EQ(std::string(text, 4), "1,2\n");
  EXPECT_EQ(StreamRead(text, 1, sizeof text, handles[1]), 11);
  for (const StreamHandle h : handles) EXPECT_EQ(StreamClose(h), 0);
  EXPECT_EQ(slot->referenceCount, 0);
}

// Too long and null paths are refused before any disk call: a 256-character name in a folder, a
// 5000-character path, and nullptr.
TEST_F(StreamLayer, OverLongPathsAreRefused) {
  EXPECT_EQ(StreamOpen(("data/" + std::string(256, 'n')).c_str(), 0, 0, 0), 0u);
  EXPECT_EQ(StreamOpen(std::string(5000, 'n').c_str(), 0, 0, 0), 0u);
  EXPECT_EQ(StreamOpen(nullptr, 0, 0, 0), 0u);
  EXPECT_EQ(fake_.diskOpens, Strings{});
}

}  // namespace
}  // namespace archive
