#pragma once
// How the next game is played. The title screens set these before they create a game; the game
// screen, its HUD, the player and the replay recorder read them.
#include <cstdint>

// Stage index (0-3) the game starts at.
extern int g_startStage;
// Low byte 1 = practice; high byte 1 = replay playback (the replays and the demo).
extern std::uint16_t g_gameMode;
// Replay slot (0-9) played back; kDemoReplaySlot plays "replay/demo.dat".
extern int g_replaySlot;

constexpr std::uint16_t kGameModeNormal = 0x0000;
constexpr std::uint16_t kGameModePractice = 0x0001;
constexpr std::uint16_t kGameModePlayback = 0x0100;
constexpr int kDemoReplaySlot = -2;

inline bool IsPracticeMode(std::uint16_t mode) {
  return (mode & 0xFFu) == 1;
}
inline std::uint8_t PlaybackByte(std::uint16_t mode) {
  return static_cast<std::uint8_t>(mode >> 8);
}
inline bool IsPlaybackMode(std::uint16_t mode) {
  return PlaybackByte(mode) == 1;
}
