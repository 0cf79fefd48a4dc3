#pragma once
// The score table: the player's name and highest stage, the top ten, the result of the last game,
// and "score.dat" in the current directory, which holds the first two.
#include <cstdint>

#include "shell/codec/score_record.h"

extern SCORE_TABLE g_scoreTable;

inline constexpr const char* kScoreFileName = "score.dat";

// Every record back to the default entry.
void InitScoreTable();

// Reads "score.dat" into the player record and the top ten; a short file replaces only the
// entries it holds in full. A missing file is created from the records as they are. A file that is
// there but cannot be read is left alone, and so are the records.
void LoadScoreFile(SCORE_TABLE& table);

// Writes the player record and the top ten to "score.dat". False when it could not be written;
// the old file is then left whole.
bool SaveScoreFile(const SCORE_TABLE& table);

// Puts the current entry into the top ten below every entry with the same or a higher score,
// dropping the tenth, and saves "score.dat". A score that beats none of the ten changes nothing
// and writes nothing. True when the entry went in.
bool InsertScore(SCORE_TABLE& table);

// The current entry becomes the game just ended: the player's name, the score (clamped to the
// range of a stored score), the stage value (clamped to -1..3) and the local date and time.
void FillScoreEntry(SCORE_TABLE& table, std::int64_t score, int stage);
