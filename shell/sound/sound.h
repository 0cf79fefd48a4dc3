#pragma once
// Sound effects, music and movie slots: three small players that the whole game uses by index.
//
// Effects are requested during the frame by any code and played by ServiceSoundEffects once per
// frame, so a sound requested several times in one frame plays once and a sound may be limited
// to a minimum interval between plays. Music tracks are streamed and looped and can fade out,
// counted in frames, into the next track or into silence. Movie slots show a short clip as an
// image for 240 frames (the stage and boss announcements). RunFrame services all three.

// ---- sound effects -------------------------------------------------------------------------

struct SE_SLOT {
  int request = 0;              // 1 = play at the next service
  int framesSinceLastPlay = 0;  // +1 every frame
  int playMode = 0;  // 0 = play whenever requested, 1 = only once the minimum interval passed
  int minimumInterval = 0;  // frames
  int sound = -1;           // kit sound handle; -1 = none
};

inline constexpr int kSeSlotCount = 50;  // slots 0-43 are loaded, 44-49 stay empty
inline constexpr int kSoundEffectCount = 44;
extern SE_SLOT g_seTable[kSeSlotCount];

// The effects, by the fixed index the game addresses them with. Each is "data/snd/<name>.wav".
enum SoundEffect : int {
  SE_P_SHOT = 0,
  SE_VEXEL_ON = 1,
  SE_VEXEL_OFF = 2,
  SE_LASER = 3,
  SE_LASER2 = 4,
  SE_E_SHOT = 5,
  SE_KILL = 6,
  SE_BOSSKILL = 7,
  SE_P_DEAD = 8,
  SE_BOSSENTRY = 9,
  SE_VEXELCANSEL = 10,
  SE_TIME = 11,
  SE_TIMEUP = 12,
  SE_RESULT_OPEN = 13,
  SE_RESULT_GOOD = 14,
  SE_RESULT_BAD = 15,
  SE_ITEM = 16,
  SE_BOSSVEXEL = 17,
  SE_SELECT_ENTER = 18,
  SE_SELECT_CANSEL = 19,
  SE_SELECT_MOVE = 20,
  SE_ENEMYENTRY = 21,
  SE_BRIGHT = 22,
  SE_GAMEOVER = 23,
  SE_GAMECLEAR = 24,
  SE_SPARK = 25,
  SE_EXPLOSION0 = 26,
  SE_P_LASER = 27,  // minimum interval 10 frames
  SE_EXPLOSION1 = 28,
  SE_ALARM = 29,
  SE_E_SHOT2 = 30,
  SE_MAHOU = 31,
  SE_STARFALL = 32,
  SE_SG = 33,
  SE_E_SHOT3 = 34,
  SE_AIR = 35,
  SE_SET = 36,
  SE_GORO = 37,
  SE_OPEN3STAGE = 38,
  SE_CHARGE = 39,
  SE_LASER_BIG = 40,
  SE_JET = 41,
  SE_CLEAR_BRIGHT = 42,
  SE_SHOT2 = 43,  // minimum interval 4 frames
};

// The file stem of each effect under data/snd/, in index order.
extern const char* const kSoundEffectNames[kSoundEffectCount];
// The minimum interval an effect is loaded with (0 for all but SE_P_LASER and SE_SHOT2).
int SoundEffectMinimumInterval(int index);

// Requests effect index (0-49; others are ignored) for the next service with play mode 0 or 1.
void PlaySoundEffect(int index, int mode);
// Once per frame: plays every requested slot at most once, then advances every slot's counter.
void ServiceSoundEffects();
// Start-up state: no requests, counters, modes and intervals 0, no sounds.
void ResetSeTable();
// Loads the 44 effects (decoded into memory, three overlapping plays each) into slots 0-43.
void LoadSoundEffects();

// ---- music ---------------------------------------------------------------------------------

inline constexpr int kBgmTrackCount = 20;
inline constexpr int kBgmNoFade = -1;
inline constexpr int kBgmNextNone = -1;
inline constexpr int kBgmNextStop = -2;

struct BGM_STATE {
  int fadeCounter = 0;          // +1 every frame while music plays
  int fadeLength = kBgmNoFade;  // frames; -1 = no fade
  int current = -1;             // current track; -1 = none
  int next = kBgmNextNone;      // started when the fade ends; -2 = stop instead; -1 = none
  bool playing = false;
  int tracks[kBgmTrackCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
extern BGM_STATE g_bgmState;

// The game starts a fade by writing the counter, the length and the next track directly:
// g_bgmState.fadeCounter = 0; g_bgmState.fadeLength = n; g_bgmState.next = track.

// Plays track index (0-19) looped from its start at volume 175; -1 = the track after the current
// one (0 when there is none). An index that names no track place is ignored.
void PlayBgm(int index);
// Once per frame: the fade volume, and the change of track (or the stop) when the fade ends.
void ServiceBgmFade();
// Both do nothing while there is no current track. Stopping keeps the position for ResumeBgm.
void StopBgm();
void ResumeBgm();
// Start-up state: no tracks, no current or next track, no fade, silent.
void ResetBgmState();
// Replaces music track index (0-19) by "data/bgm/<index>.ogg", streamed, with its loop point.
void LoadBgmTrack(int index, int loopPointMs);

// ---- movie slots ---------------------------------------------------------------------------

inline constexpr int kMovieSlotCount = 20;
inline constexpr int kMovieLifetimeFrames = 240;

struct MOVIE_SLOT {
  char path[64] = {};
  int image = -1;  // kit image of the open movie; -1 = idle
  int frameCounter = -1;
  int lifetime = 0;  // frames
};
extern MOVIE_SLOT g_movieSlots[kMovieSlotCount];

// Starts the slot's movie for 240 frames unless it is already playing. A clip that does not open
// leaves the slot idle. RunFrame pauses and deletes it in the frame its counter reaches the
// lifetime.
void StartMovieSlot(int index);
// Once per frame (RunFrame): stops and empties every slot whose counter reached its lifetime, then
// advances every slot's counter.
void ServiceMovieSlots();
// Gives slot index (0-19) its clip path (cut to 63 characters).
void SetMovieSlotPath(int index, const char* path);
// Start-up state of every slot: idle, counter -1, lifetime 0, path kept.
void ResetMovieSlots();
