#pragma once
// The two announcement clips (Ogg Theora, 480 x 480, 30 frames a second).
#include "tools/mkdata/output_tree.h"
#include "tools/mkdata/text_render.h"

namespace mkdata {

void MakeMovies(TextRenderer& text, const OutputTree& tree);

}  // namespace mkdata
