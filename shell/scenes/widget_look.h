#pragma once
// What the widgets share: this frame's mouse tested against a widget's rectangle, and their texts
// in the kit's default font.
#include <cstdint>
#include <string>

namespace widget_look {

constexpr int kLeft = 0;  // mouse-button counters of g_input
constexpr int kRight = 1;

// The mouse point lies in (x, y, width, height), edges included.
bool MouseIn(int x, int y, int width, int height);
std::uint32_t Black();
std::uint32_t Grey(int level);
// A label or text in the kit's default font, without an edge.
void DrawLabel(int x, int y, const std::string& text, std::uint32_t colour);

}  // namespace widget_look
