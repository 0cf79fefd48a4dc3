#pragma once
// The models and images LoadResources loads at start-up, kept for the code that draws them.
// Kit handles; -1 = none (a file that was missing), which every kit call ignores. The kit releases
// them all at shutdown.

inline constexpr int kBackModelCount = 10;

// ---- stage backgrounds ----------------------------------------------------------------------
// 0 building, 1 road (stage 0); 2 wall, 3 rail, 4 rock, 9 ground (stage 1); 5 ground (stage 2);
// 6 diamond, 7 ground, 8 second ground (stage 3).
extern int g_backModels[kBackModelCount];
extern int g_backEffectImage;    // "data/img/back/ef.png"
extern int g_backGlowStreak;     // 16 x 64 at (0, 0) of ef.png
extern int g_backSkyImage;       // "data/img/back/0/back.png"
extern int g_backGlowSparks[2];  // 23 x 49 at (16, 0) and (39, 0) of ef.png

// ---- title ----------------------------------------------------------------------------------
extern int g_titleImage;  // "data/img/title.png"

// ---- effects --------------------------------------------------------------------------------
extern int g_warningImage;       // "data/img/warning.png"
extern int g_laserAImage;        // "data/img/laser/a.png"
extern int g_loginImage;         // "data/img/login.png"
extern int g_loginHalves[2];     // its upper and lower 320 x 64 halves
extern int g_effectLaserBImage;  // "data/img/laser/b.png", the effects' own handle
extern int g_effectImages[12];   // "data/img/efect/<n>.png"

// ---- stage banners --------------------------------------------------------------------------
extern int g_telopImage;         // "data/img/telop0.png"
extern int g_stageTitles[4][2];  // per stage: the title drawn (0) and the one cut but not drawn

// ---- HUD ------------------------------------------------------------------------------------
extern int g_infoImage;           // "data/img/info/info.png"
extern int g_infoLabels[10];      // 105 x 14 at (0, 14k)
extern int g_infoPanelImage;      // "data/img/info/back.png"
extern int g_infoBossImage;       // "data/img/info/boss.png"
extern int g_infoBossLabels[2];   // 42 x 14 at (0, 14k)
extern int g_infoStateImage;      // "data/img/info/state.png"
extern int g_infoStatePieces[4];  // strip A, strip B, icon A, icon B

// ---- items and the player -------------------------------------------------------------------
extern int g_itemImage;        // "data/img/item1.png"
extern int g_playerShotImage;  // "data/img/p_shot.png"
extern int
    g_playerShotPieces[3];  // the shot (0, 0, 14, 48), its spark (14, 0, 48, 48), (28, 0, 14, 48)
extern int g_playerSheet;   // "data/img/player.png", animation set 0
extern int g_effectSheet;   // "data/img/efect/efect.png", animation set 1

// ---- boss parts -----------------------------------------------------------------------------
extern int g_bossPartSheet;      // "data/img/boss/boss3.png"
extern int g_bossPartGraphs[6];  // five 50 x 50 outer bits, then the 80 x 80 core

// ---- lasers ---------------------------------------------------------------------------------
extern int g_laserImage;        // "data/img/laser/laser.png"
extern int g_laserGlowImage;    // "data/img/laser/c.png" (also the effects' edge spark)
extern int g_laserBImage;       // "data/img/laser/b.png", the lasers' own handle
extern int g_laserEffectImage;  // "data/img/laser/efect.png"
