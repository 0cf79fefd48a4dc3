// The name entry: the font's characters on a 10-column grid; the set's last character (a blank)
// ends the entry and writes "score.dat", LOGIN takes back the last character.
#include <algorithm>
#include <cstring>

#include "front/title/title_screens.h"
#include "kit/gfx.h"
#include "shell/drawing/screen.h"
#include "shell/saved/score.h"

namespace {

constexpr double kSheetFadeSpeed = 255.0 / 20;

}  // namespace

void CL_TITLE_NAME::Init() {
  const int length = g_bitmapFonts.length;
  rowCount = length / kColumns + 1;
  BuildSelectGrid(grid, kColumns, rowCount);
  for (int row = 0; row < rowCount; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (row * kColumns + column >= length) grid.Cell(column, row).selectable = 0;
    }
  }
  if (CL_SEQUENCE_OBJECT* sheet = MakeItemSprite(*this, 0, 100, 220)) {
    GiveOwnedGraph(*sheet, MakeCharSheetGraph());
    sheet->drawAboutCentre = 0;  // the sheet's top-left corner at (100, 220)
  }
  char* name = g_scoreTable.player.name;
  std::memcpy(nameOnEntry_, name, sizeof nameOnEntry_);
  entryPosition =
      std::min(static_cast<int>(::strnlen(name, sizeof nameOnEntry_ - 1)), kMaxEntryPosition);
}

void CL_TITLE_NAME::Enter() {
  if (own[0] == nullptr) return;
  CL_SEQUENCE_OBJECT& sheet = *own[0];
  sheet.alpha = 0;
  AddTween(sheet.tweens, &sheet.alphaSpeed, kSheetFadeSpeed, kTweenDouble, 10);
  AddTween(sheet.tweens, &sheet.alphaSpeed, 0.0, kTweenDouble, 30);
}

void CL_TITLE_NAME::FadeOutItems() {
  if (own[0] == nullptr) return;
  CL_SEQUENCE_OBJECT& sheet = *own[0];
  sheet.alpha = 255;
  sheet.alphaSpeed = -kSheetFadeSpeed;
  AddTween(sheet.tweens, &sheet.alphaSpeed, 0.0, kTweenDouble, 20);
}

void CL_TITLE_NAME::Draw() {
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha,
                         own[0] != nullptr ? static_cast<int>(own[0]->alpha) : 0);
  DrawBitmapTextCentered(2, 320, 50, 1, "NAME ENTRY");
  DrawBitmapTextCentered(2, 320, 130, 1, "%s", g_scoreTable.player.name);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}

void CL_TITLE_NAME::Update() {
  char* name = g_scoreTable.player.name;
  if (ready == 1) {
    MoveGridCursor(grid);
    if (CheckGridChoice(grid)) {
      const int c = grid.cursorArray + kColumns * grid.cursorItem;
      if (c == g_bitmapFonts.length - 1) {
        // The last blank ends the entry, once there is a name.
        if (entryPosition != 0) {
          SaveScoreFile(g_scoreTable);
          ReturnToPreviousScene();
        }
      } else if (c >= 0 && c < g_bitmapFonts.length) {
        // Once the name has ten characters each new one replaces the tenth.
        name[entryPosition] = g_bitmapFonts.chars[c];
        name[entryPosition + 1] = '\0';
        if (entryPosition < kMaxEntryPosition) ++entryPosition;
      }
    }
    if (CheckGridCancel(grid)) {
      if (entryPosition != 0) {
        --entryPosition;
        name[entryPosition] = '\0';
      } else {
        // Leaving undoes the edits: the name is put back as it was when the screen opened, and the
        // score file is neither read nor written.
        ReturnToPreviousScene();
        std::memcpy(name, nameOnEntry_, sizeof nameOnEntry_);
      }
    }
  }
  DrawCursor();
}

void CL_TITLE_NAME::DrawCursor() {
  const CL_SEQUENCE_OBJECT* sheet = own[0];
  if (sheet == nullptr || rowCount == 0) return;
  const int cw = sheet->width / kColumns;
  const int ch = sheet->height / rowCount;
  const int x1 = static_cast<int>(grid.cursorArray * cw + sheet->x);
  const int y1 = static_cast<int>(grid.cursorItem * ch + sheet->y);
  // The box covers the glyph, not the gap beside it.
  kit::gfx::SetBlendMode(kit::gfx::kBlendAlpha, (frameCounter % 2) * 200);
  kit::gfx::DrawBox(x1, y1, x1 + cw - 22, y1 + ch, MenuGreen(), true);
  kit::gfx::SetBlendMode(kit::gfx::kBlendNone, 255);
}
