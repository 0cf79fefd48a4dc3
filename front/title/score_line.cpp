/*
 * Formats one top-ten entry as a fixed-width line: rank, name, nine-digit score, stage, date.
 */
#include "front/title/score_line.h"

#include <cstdio>

std::string FormatScoreLine(int rank, const SCORE_ENTRY& entry) {
  char text[96];
  std::snprintf(text, sizeof text, "%2d.  %10s  %09d  %d  %s", rank, entry.name, entry.score,
                entry.stage + 1, entry.date);
  return text;
}
