/*
 * Helpers the widgets share: a test of this frame's mouse point against a widget's rectangle,
 * black and grey colours packed by the graphics kit, and label drawing in the kit's default font.
 */
#include "shell/scenes/widget_look.h"

#include "kit/gfx.h"
#include "kit/text.h"
#include "shell/loop/input.h"
#include "shell/sprites/sprite_object.h"

namespace widget_look {

bool MouseIn(int x, int y, int width, int height) {
  return PointInRect(g_input.mouseX, g_input.mouseY, x, y, width, height) != 0;
}

std::uint32_t Black() {
  return kit::gfx::PackColour(0, 0, 0);
}

std::uint32_t Grey(int level) {
  return kit::gfx::PackColour(level, level, level);
}

void DrawLabel(int x, int y, const std::string& text, std::uint32_t colour) {
  kit::text::DrawString(x, y, text.c_str(), colour, 0);
}

}  // namespace widget_look
