/*
 * Replaces the kit's image, model, file and screen-text calls with versions that record into one
 * State reached through Loading(). LoadImage and MakeSubImage draw handles from the same nextImage
 * counter, so an image and a cut never share a handle, and each cut is kept both in call order and
 * by its handle. Files are served from State::files through a separate table of open handles, each
 * with its own read position. Reset swaps in a fresh State but keeps that open-file table and the
 * file-handle counter.
 */
#include "tests/resources/fake_loading.h"

#include <algorithm>
#include <cstring>

#include "kit/files.h"
#include "kit/gfx.h"
#include "kit/model.h"
#include "kit/text.h"
#include "shell/loop/input.h"

// The loading reads the graphics-quality byte of the configuration; its owner is not linked here.
constinit INPUT_STATE g_input;

namespace fake_loading {

// A function-local static built on first use, so every caller sees the same state whatever order
// the files initialise in.
State& Loading() {
  static State state;
  return state;
}

void Reset() {
  Loading() = State{};
}

namespace {
// Open files: handle -> (path, read position).
struct OpenFile {
  std::string path;
  std::size_t position = 0;
};
std::map<kit::files::FileHandle, OpenFile>& OpenFiles() {
  static std::map<kit::files::FileHandle, OpenFile> files;
  return files;
}
}  // namespace

}  // namespace fake_loading

namespace kit::gfx {

using fake_loading::Loading;

int LoadImage(const char* path) {
  const int image = Loading().nextImage++;
  Loading().loaded[image] = path;
  return image;
}

// A -1 parent returns -1 without taking a handle. A parent not made by LoadImage, such as another
// cut, is named "?". E.g. after LoadImage returns 1, the first cut from it returns 2 and names the
// loaded path.
int MakeSubImage(int image, int x, int y, int width, int height) {
  if (image == -1) return -1;
  const auto it = Loading().loaded.find(image);
  const std::string parent = it != Loading().loaded.end() ? it->second : "?";
  const fake_loading::Cut cut{parent, x, y, width, height};
  Loading().cuts.push_back(cut);
  const int handle = Loading().nextImage++;
  Loading().cutByHandle[handle] = cut;
  return handle;
}

int GetImageSize(int image, int* width, int* height) {
  // Numbered boss frames: a fixed size is enough here.
  *width = image == -1 ? 0 : 48;
  *height = image == -1 ? 0 : 40;
  return image == -1 ? -1 : 0;
}

}  // namespace kit::gfx

namespace kit::model {

int Load(const char*) {
  return -1;
}
int TextureCount(int) {
  return 0;
}
void SetTextureSampling(int, int, int) {}

}  // namespace kit::model

namespace kit::files {

using fake_loading::Loading;
using fake_loading::OpenFiles;

// Handles count from 1 in a counter that Reset does not rewind, so handles stay distinct across
// tests.
FileHandle Open(const char* path) {
  if (Loading().files.count(path) == 0) return kNoFile;
  static FileHandle next = 0;
  const FileHandle handle = ++next;
  OpenFiles()[handle] = {path, 0};
  return handle;
}

void Close(FileHandle file) {
  OpenFiles().erase(file);
}

// E.g. 5 bytes of contents read 4 at a time give 4, then 1, then 0.
std::int64_t Read(FileHandle file, void* buffer, std::int64_t size) {
  const auto it = OpenFiles().find(file);
  if (it == OpenFiles().end() || size <= 0) return 0;
  const std::string& contents = Loading().files[it->second.path];
  const std::size_t count =
      std::min(static_cast<std::size_t>(size), contents.size() - it->second.position);
  std::memcpy(buffer, contents.data() + it->second.position, count);
  it->second.position += count;
  return static_cast<std::int64_t>(count);
}

bool Exists(const char* path) {
  return Loading().files.count(path) != 0;
}

void ReportUnloadable(const char* path, std::string_view reason) {
  Loading().unloadable.push_back(std::string(path) + ": " + std::string(reason));
}

std::string OpenFailureReason(const char*) {
  return "no such file";
}

}  // namespace kit::files

namespace kit::text {

void AddScreenLine(const char* text) {
  fake_loading::Loading().screenLines.push_back(text);
}

}  // namespace kit::text
