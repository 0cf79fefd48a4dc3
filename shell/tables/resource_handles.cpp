// The start-up handles: -1 (none) until LoadResources fills them.
#include "shell/tables/resource_handles.h"

// constinit makes these -1 values constant initialisation, fixed before any dynamic constructor
// runs. Code that runs earlier in start-up therefore sees none rather than an unset handle.
constinit int g_backModels[kBackModelCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
constinit int g_backEffectImage = -1;
constinit int g_backGlowStreak = -1;
constinit int g_backSkyImage = -1;
constinit int g_backGlowSparks[2] = {-1, -1};
constinit int g_titleImage = -1;
constinit int g_warningImage = -1;
constinit int g_laserAImage = -1;
constinit int g_loginImage = -1;
constinit int g_loginHalves[2] = {-1, -1};
constinit int g_effectLaserBImage = -1;
// Each list gives every element, because any element left out would start at 0 rather than -1; a
// list must grow with its array.
constinit int g_effectImages[12] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
constinit int g_telopImage = -1;
constinit int g_stageTitles[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
constinit int g_infoImage = -1;
constinit int g_infoLabels[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
constinit int g_infoPanelImage = -1;
constinit int g_infoBossImage = -1;
constinit int g_infoBossLabels[2] = {-1, -1};
constinit int g_infoStateImage = -1;
constinit int g_infoStatePieces[4] = {-1, -1, -1, -1};
constinit int g_itemImage = -1;
constinit int g_playerShotImage = -1;
constinit int g_playerShotPieces[3] = {-1, -1, -1};
constinit int g_playerSheet = -1;
constinit int g_effectSheet = -1;
constinit int g_bossPartSheet = -1;
constinit int g_bossPartGraphs[6] = {-1, -1, -1, -1, -1, -1};
constinit int g_laserImage = -1;
constinit int g_laserGlowImage = -1;
constinit int g_laserBImage = -1;
constinit int g_laserEffectImage = -1;
