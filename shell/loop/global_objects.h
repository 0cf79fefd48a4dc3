#pragma once
// The program's global objects, and the order in which they are built before the entry function
// and destroyed after it. This is the one place that order is written down.
//
// Built, in this order:
//   1. the six CSV tables, empty          g_loadBgm .. g_loadBossAct   shell/global_objects.cpp
//   2. the default score records          g_scoreTable                 shell/score.cpp
//   3. the empty scene stack              g_sceneStack                 shell/scene_stack.cpp
//   4. the 40 animation sets              g_animSets, g_lastAnimSet    shell/anim_sets.cpp
//   5. the sound-effect table             g_seTable                    shell/sound_effects.cpp
//   6. the music state                    g_bgmState                   shell/music.cpp
//   7. the widget pools                   g_widgetPools                shell/scenes/widgets.cpp
//   8. the 20 movie slots                 g_movieSlots                 shell/movie_slots.cpp
//
// Destroyed, after the entry function has returned, in the reverse order; only those that own
// memory have anything to do: the widget pools, the animation sets' frame arrays, the scene
// groups still on the stack, the score records, and last the CSV tables (g_loadBossAct,
// g_loadStage, g_loadBullet, g_loadBoss, g_loadEnemy, g_loadBgm).
//
// How the order is held:
// - 5, 6 and 8 are plain records with constant initial values: they are in place before any code
//   runs and have nothing to destroy, so their position cannot matter.
// - 1 is defined in one file, in the listed order, with constant initialisation: the tables exist
//   before any dynamic initialisation of any file, and C++ destroys them in the reverse of their
//   definition order, which is the exit order above.
// - 2, 3, 4 and 7 are defined by their owners in files of their own; C++ fixes no order between
//   files. None of their constructors or destructors reaches another global of this list, which is
//   what makes that safe; one that ever does must be built through this list instead.
//
// The Static* steps below put the objects of this list that this file owns into their start-up
// state again (tests, and a second boot in one process); StaticExitCsvTables frees the tables'
// memory in the exit order.

void ConstructDataTables();
void StaticInitCsvTables();
void StaticInitSeTable();
void StaticInitBgmState();
void StaticInitMovieSlots();
void StaticExitCsvTables();
