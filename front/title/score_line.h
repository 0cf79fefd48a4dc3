#pragma once
// The line an entry of the top ten shows in the score list.
#include <string>

#include "shell/codec/score_record.h"

// Rank, name, score, the stages cleared (0-4) and the date.
std::string FormatScoreLine(int rank, const SCORE_ENTRY& entry);
