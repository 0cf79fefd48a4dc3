#pragma once
// Hands the scene-opening table the makers of the title and of every menu the game opens. The
// program calls it once, before the entry; tests call it before opening a title of their own.
void RegisterFrontScenes();
