#pragma once
// SDL's scancodes to the set-1 scan codes the game reads (extended keys as 0x80 + code).
#include <SDL_scancode.h>

#include <cstdint>
#include <span>

namespace kit::input::detail {

struct ScanCodePair {
  SDL_Scancode sdl;
  std::uint8_t set1;
};

std::span<const ScanCodePair> ScanCodeTable();

}  // namespace kit::input::detail
