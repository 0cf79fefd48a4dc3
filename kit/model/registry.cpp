#include "kit/model/registry.h"

namespace kit::model::internal {
// Placeholder until the model loader lands.
void ReleaseAll() {}
}  // namespace kit::model::internal
