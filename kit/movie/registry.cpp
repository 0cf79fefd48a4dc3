#include "kit/movie/registry.h"

namespace kit::movie::internal {
// Placeholder until the movie player lands.
void ReleaseAll() {}
}  // namespace kit::movie::internal
