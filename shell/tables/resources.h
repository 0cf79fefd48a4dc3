#pragma once
// Start-up loading of the fixed tables and of every sound, music track, model and image the
// program uses. The per-stage and per-boss tables are read later, by the game.

// Once, at boot. Missing files give handles of -1 and are not reported; only a table that cannot
// be read shows "read error" on screen.
void LoadResources();
