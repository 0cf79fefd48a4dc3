/*
 * Builds the whole data set. The tables are copied and checked first, on the calling thread,
 * because both later stages read them. Sound effects and music are then written on a second thread
 * while every picture, model and movie is made on this one. Each side catches its own exception,
 * and the caller sees the failure only after both sides have finished.
 */
#include "tools/mkdata/data_set.h"

#include <exception>
#include <thread>
#include <vector>

#include "tools/mkdata/audio.h"
#include "tools/mkdata/contact_sheet.h"
#include "tools/mkdata/csv_tables.h"
#include "tools/mkdata/font_sheets.h"
#include "tools/mkdata/image_sink.h"
#include "tools/mkdata/models.h"
#include "tools/mkdata/movies.h"
#include "tools/mkdata/output_tree.h"
#include "tools/mkdata/sprites.h"
#include "tools/mkdata/text_render.h"

namespace mkdata {

void MakeDataSet(const DataSetOptions& options) {
  OutputTree tree(options.out);
  GameTables tables = CopyTables(options.assets, tree);

  // Sound is independent of the pictures: it is made on a second thread.
  std::exception_ptr audioFailure;
  // The lambda captures tree and tables by reference, so both must outlive the thread; the join
  // below ensures this.
  std::thread audio([&] {
    try {
      WriteSoundEffects(tree);
      std::vector<int> loopPoints;
      for (const auto& row : tables.bgm.rows) loopPoints.push_back(row[0]);
      WriteMusic(tree, loopPoints);
    } catch (...) {
      audioFailure = std::current_exception();
    }
  });
  std::exception_ptr pictureFailure;
  try {
    TextRenderer text(options.fonts);
    ImageSink sink(tree);
    MakeBitmapFonts(text, sink);
    MakeScreenPieces(sink);
    MakeTextPictures(text, sink);
    MakePlayerPictures(sink);
    MakeEnemySheet(tables.enemy, sink);
    MakeBulletSheet(tables.bullet, sink);
    MakeBossPictures(tables.boss, sink);
    MakeEffectPictures(sink);
    MakeBackgroundPictures(sink);
    MakeModels(tree);
    // The contact sheet comes last so that it shows the thumbnails of every picture the sink has
    // received.
    MakeMovies(text, tree);
    if (!options.contactSheet.empty())
      WriteContactSheet(sink.thumbnails(), text, options.contactSheet);
  } catch (...) {
    pictureFailure = std::current_exception();
  }
  // Picture failures are caught above, so the join is always reached. If both sides fail, only the
  // picture failure is rethrown.
  audio.join();
  if (pictureFailure) std::rethrow_exception(pictureFailure);
  if (audioFailure) std::rethrow_exception(audioFailure);
}

}  // namespace mkdata
