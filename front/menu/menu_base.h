#pragma once
// The two base classes of every menu scene and the conventions the menu screens share: item
// sprites holding a text image, the staggered item fades, and the two forms of the cursor
// highlight.
#include "front/menu/select_grid.h"
#include "shell/scenes/scene.h"
#include "shell/sprites/sprite_object.h"

// The in-game menus' base: a scene with a selection grid and the item sprite being set up.
class CL_MENU_BASE : public CL_SEQUENCE_DATA1 {
 public:
  // Gives the current item a new image of the text in font 2 (additive), replacing and owning it.
  virtual void SetCaption(const char* text);

  SELECT_GRID grid;
  // The item sprite SetCaption works on; a working pointer only, owning nothing.
  CL_SEQUENCE_OBJECT* currentItem = nullptr;
};

// The title screens' base: captions in font 3.
class CL_TITLE_BASE : public CL_MENU_BASE {
 public:
  void SetCaption(const char* text) override;
};

// ---- the menus' shared conventions ----------------------------------------------------------

// Hands the sprite a new image it owns (an image it owned before is deleted) and takes its size.
void GiveOwnedGraph(CL_SEQUENCE_OBJECT& item, int graph);

// A cleared item sprite at base position (x, y), drawn additively, placed in the scene's own slot
// (or, with shared set, the group's shared slot) and made the current item. Null when the slot is
// refused.
CL_SEQUENCE_OBJECT* MakeItemSprite(CL_MENU_BASE& menu, int slot, double x, double y,
                                   bool shared = false);

// The fade of one item: from transparent, the alpha speed becomes +255/14 after `delay` frames and
// 0 fourteen frames later; the fade-out the same way from opaque.
void FadeInItem(CL_SEQUENCE_OBJECT& item, int delay);
void FadeOutItem(CL_SEQUENCE_OBJECT& item, int delay);

// The title menu's highlight, drawn under its items: a black band behind every item and a
// blinking green box behind the cursor item. frame is the scene's frame counter.
void DrawHighlightBands(const SceneObjects& items, int count, int cursor, int frame);
// Every other menu's highlight: a green box over the cursor item, shown on odd frames.
void DrawHighlightBox(const CL_SEQUENCE_OBJECT* item, int frame);

// The packed colours the menus draw with.
std::uint32_t MenuBlack();
std::uint32_t MenuGreen();
