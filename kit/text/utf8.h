#pragma once
// Walking UTF-8 text by whole characters. A byte that does not lead a complete sequence (a stray
// continuation byte, a cut sequence, a byte no UTF-8 text holds) counts as a character of its own,
// so every walk ends and no complete character is ever split.
#include <cstddef>
#include <string_view>

namespace kit::utf8 {

// The length in bytes of the character that starts at `at` (0 at or past the end).
std::size_t CharLength(std::string_view text, std::size_t at);
// Where the character before `at` starts (0 at the start).
std::size_t PreviousCharStart(std::string_view text, std::size_t at);
// The length of the longest prefix of at most maxBytes bytes that ends between two characters.
std::size_t PrefixThatFits(std::string_view text, std::size_t maxBytes);

}  // namespace kit::utf8
