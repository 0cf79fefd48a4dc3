#pragma once
// Stand-ins for the drawing kit's images, written as PNG files for the tests.
#include <filesystem>

namespace drawing_test {

// The drawing kit's images under root/data2 with the sizes the game reads: four font sheets of 58
// cells with blocky glyphs, the frame sheet, the widget sheet and the meter.
bool WriteScreenKitData(const std::filesystem::path& root);

}  // namespace drawing_test
