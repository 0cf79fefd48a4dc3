#pragma once
// The painters of the game's sprites. Each writes its pictures through the sink.
#include "tools/mkdata/csv_tables.h"
#include "tools/mkdata/image_sink.h"
#include "tools/mkdata/text_render.h"

namespace mkdata {

void MakePlayerPictures(ImageSink& sink);                        // player, shots, item
void MakeEnemySheet(const IntTable& enemies, ImageSink& sink);   // data/img/enemy.png
void MakeBulletSheet(const IntTable& bullets, ImageSink& sink);  // data/img/bullet.png
void MakeBossPictures(const IntTable& bosses, ImageSink& sink);  // data/img/boss/...
void MakeEffectPictures(ImageSink& sink);                        // efect/, laser/
void MakeBackgroundPictures(ImageSink& sink);                    // back/ and model textures
void MakeTextPictures(TextRenderer& text, ImageSink& sink);      // title, banners, HUD labels
void MakeScreenPieces(ImageSink& sink);                          // frame, widgets, meter

// The glowing other-layer look of a sprite: a bright rim in white (tinted when drawn).
Image HologramOf(const Image& sprite);

}  // namespace mkdata
