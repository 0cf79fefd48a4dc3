/*
 * Passes the game's archive extension and key string to the layer's setters.
 */
#include "archive/settings.h"

#include "archive/stream_functions.h"

namespace archive {

void ApplyGameArchiveSettings() {
  SetArchiveExtension(kGameArchiveExtension);
  SetArchiveKeyString(kGameArchiveKeyString);
}

}  // namespace archive
