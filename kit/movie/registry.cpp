#include "kit/movie/registry.h"

#include <map>
#include <memory>
#include <vector>

#include "kit/base/log.h"
#include "kit/files.h"
#include "kit/gfx.h"
#include "kit/gfx/internal.h"
#include "kit/movie.h"
#include "kit/movie/movie_player.h"

namespace kit::movie {
namespace {

// The kit's open movies, by the image that shows them. Never destroyed (a player deletes its image
// through the renderer): ReleaseAll closes them; at exit the system takes what is left.
std::map<int, std::unique_ptr<MoviePlayer>>& g_movies =
    *new std::map<int, std::unique_ptr<MoviePlayer>>;

// The movie shown in image, brought up to date; nullptr when there is none (or its image has
// been deleted meanwhile, which closes it).
MoviePlayer* Serviced(int image) {
  const auto it = g_movies.find(image);
  if (it == g_movies.end()) return nullptr;
  int width = 0, height = 0;
  if (gfx::GetImageSize(image, &width, &height) != 0) {
    g_movies.erase(it);
    return nullptr;
  }
  it->second->Service();
  return it->second.get();
}

}  // namespace

int Open(const char* path) {
  if (path == nullptr) return -1;
  std::vector<std::uint8_t> bytes;
  if (!files::ReadAll(path, &bytes)) return -1;
  std::unique_ptr<TheoraClip> clip = TheoraClip::Open(std::move(bytes));
  if (!clip) {
    files::ReportUnloadable(path, "not a Theora clip that decodes");
    return -1;
  }
  const int image =
      gfx::internal::CreateImageFromPixels(clip->Width(), clip->Height(), clip->Rgba().data());
  if (image < 0) return -1;
  g_movies[image] = std::make_unique<MoviePlayer>(std::move(clip), image);
  return image;
}

void Play(int movie) {
  if (MoviePlayer* player = Serviced(movie)) player->Play();
}

void Pause(int movie) {
  if (MoviePlayer* player = Serviced(movie)) player->Pause();
}

int PositionMs(int movie) {
  const MoviePlayer* player = Serviced(movie);
  return player != nullptr ? static_cast<int>(player->PositionUs() / 1000) : 0;
}

bool IsPlaying(int movie) {
  const MoviePlayer* player = Serviced(movie);
  return player != nullptr && player->IsPlaying();
}

namespace internal {

void ReleaseAll() {
  g_movies.clear();
}

void ServiceFrames() {
  std::vector<int> images;
  for (const auto& [image, player] : g_movies) {
    if (player->IsPlaying()) images.push_back(image);
  }
  for (int image : images) Serviced(image);
}

void ForgetImage(int image) {
  g_movies.erase(image);
}

}  // namespace internal
}  // namespace kit::movie
