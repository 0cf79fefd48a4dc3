#pragma once
// The ten background models, written as Metasequoia text documents with one textured material.
#include "tools/mkdata/output_tree.h"

namespace mkdata {

void MakeModels(const OutputTree& tree);

}  // namespace mkdata
