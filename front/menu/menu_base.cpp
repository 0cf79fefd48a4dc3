// The menu base classes, their captions, and the shared item and highlight conventions.
#include "front/menu/menu_base.h"

#include "kit/gfx.h"
#include "shell/drawing/screen.h"

namespace {

constexpr int kMenuCaptionFont = 2;
constexpr int kTitleCaptionFont = 3;
constexpr int kItemFadeFrames = 14;
// 255 / 14 ≈ 18.2 per frame, so 14 frames at this speed carry the alpha the whole way between 0
// and 255.
constexpr double kItemFadeSpeed = 255.0 / kItemFadeFrames;

void SetAlpha(int opacity) {
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, opacity);
}

void ResetBlend() {
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}

}  // namespace

// Acts on the item the last successful MakeItemSprite set, which is why callers call it only right
// after a non-null return.
void CL_MENU_BASE::SetCaption(const char* text) {
  if (currentItem != nullptr)
    GiveOwnedGraph(*currentItem, MakeTextGraph(kMenuCaptionFont, 1, "%s", text));
}

void CL_TITLE_BASE::SetCaption(const char* text) {
  if (currentItem != nullptr)
    GiveOwnedGraph(*currentItem, MakeTextGraph(kTitleCaptionFont, 1, "%s", text));
}

// A graph the item owns is deleted before it is replaced; one it does not own is left alone.
// Afterwards the item owns the new graph and takes its width and height from it.
void GiveOwnedGraph(CL_SEQUENCE_OBJECT& item, int graph) {
  if (item.ownsGraph == 1) {
    kit::gfx::DeleteImage(item.graph);
    item.graph = -1;
    item.ownsGraph = 0;
  }
  item.graph = graph;
  kit::gfx::GetImageSize(graph, &item.width, &item.height);
  item.ownsGraph = 1;
}

CL_SEQUENCE_OBJECT* MakeItemSprite(CL_MENU_BASE& menu, int slot, double x, double y, bool shared) {
  auto* item = new CL_SEQUENCE_OBJECT();
  item->Clear();
  // On failure currentItem is left pointing at the previous item.
  const bool placed = shared ? menu.SetSharedObject(slot, item) : menu.SetOwnObject(slot, item);
  if (!placed) return nullptr;  // the scene has deleted it
  item->baseX = x;
  item->baseY = y;
  item->blendMode = kit::gfx::kBlendAdd;
  menu.currentItem = item;
  return item;
}

// Starts at alpha 0; one tween sets the speed to +18.2 at the delay and the second sets it back to
// 0 fourteen frames later. With delay 10, the item is fully shown from frame 24.
void FadeInItem(CL_SEQUENCE_OBJECT& item, int delay) {
  item.alpha = 0;
  AddTween(item.tweens, &item.alphaSpeed, kItemFadeSpeed, kTweenDouble, delay);
  AddTween(item.tweens, &item.alphaSpeed, 0.0, kTweenDouble, delay + kItemFadeFrames);
}

// The mirror of FadeInItem: it starts at 255 and falls at -18.2 for fourteen frames.
void FadeOutItem(CL_SEQUENCE_OBJECT& item, int delay) {
  item.alpha = 255;
  AddTween(item.tweens, &item.alphaSpeed, -kItemFadeSpeed, kTweenDouble, delay);
  AddTween(item.tweens, &item.alphaSpeed, 0.0, kTweenDouble, delay + kItemFadeFrames);
}

// Each item gets a full-width black band at its own alpha. For y 200 and height 20, the band runs
// from 188 to 213. The cursor item also gets a green box 2 wider than the item on each side, shown
// only on odd frames because of frame % 2.
void DrawHighlightBands(const SceneObjects& items, int count, int cursor, int frame) {
  for (int k = 0; k < count && k < kSceneObjectSlots; ++k) {
    const CL_SEQUENCE_OBJECT* item = items[k];
    if (item == nullptr) continue;
    const int h2 = item->height / 2;
    const int w2 = item->width / 2;
    const int top = static_cast<int>(item->y - h2 - 2);
    const int bottom = static_cast<int>(item->y + h2 + 3);
    SetAlpha(static_cast<int>(item->alpha));
    kit::gfx::DrawBox(0, top, kScreenWidth, bottom, MenuBlack(), true);
    if (k == cursor) {
      SetAlpha(static_cast<int>((frame % 2) * item->alpha));
      kit::gfx::DrawBox(static_cast<int>(item->x - w2 - 2), top, static_cast<int>(item->x + w2 + 2),
                        bottom, MenuGreen(), true);
    }
    ResetBlend();
  }
}

// An empty slot draws nothing. The box is at opacity 200 on odd frames and 0 on even ones, so it
// flickers.
void DrawHighlightBox(const CL_SEQUENCE_OBJECT* item, int frame) {
  if (item == nullptr) return;
  const int h2 = item->height / 2;
  const int w2 = item->width / 2;
  SetAlpha((frame % 2) * 200);
  kit::gfx::DrawBox(static_cast<int>(item->x - w2), static_cast<int>(item->y - h2),
                    static_cast<int>(item->x + w2), static_cast<int>(item->y + h2 + 3), MenuGreen(),
                    true);
  ResetBlend();
}

std::uint32_t MenuBlack() {
  return kit::gfx::PackColour(0, 0, 0);
}

std::uint32_t MenuGreen() {
  return kit::gfx::PackColour(0, 255, 0);
}
