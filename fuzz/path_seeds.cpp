// Seeds of archive_paths (a byte choosing the current directory, then one or two paths split at a
// zero byte) and model_load (Metasequoia files naming the textures the target provides).
#include "seeds.h"

namespace fuzz_seeds {
namespace {

// The first byte is the directory, then the first path, and only when the second path is non-empty
// a zero byte and the second path: Paths(1, "ab", "c") gives {1, 'a', 'b', 0, 'c'}.
Bytes Paths(std::uint8_t directory, const std::string& first, const std::string& second) {
  Bytes out{directory};
  out.insert(out.end(), first.begin(), first.end());
  if (!second.empty()) {
    out.push_back(0);
    out.insert(out.end(), second.begin(), second.end());
  }
  return out;
}

}  // namespace

void WritePathSeeds(const std::filesystem::path& root) {
  const std::filesystem::path paths = root / "archive_paths";
  // The pairs mix "..", ".", backslashes, doubled slashes, absolute paths and mixed case under
  // each choice of the directory byte.
  Write(paths / "archive_then_cached", Paths(1, "data/csv/Bgm.csv", "data/sub/../A.TXT"));
  Write(paths / "dots_at_base", Paths(1, "../../data/./a.txt", ".\\..\\notes\\readme.txt"));
  Write(paths / "nested", Paths(1, "x/data/sub/b.txt", "x//data/a.txt"));
  Write(paths / "absolute", Paths(0, "/data/csv/bgm.csv", "/tmp/../data/a.txt"));
  Write(paths / "root_relative", Paths(0, "data/a.txt", "..\\data\\missing"));
  Write(paths / "disk", Paths(1, "notes/readme.txt", "data"));

  const std::string header = "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\n";
  const std::filesystem::path model = root / "model_load";
  // The first two materials name files that the model_load target puts on its disk under
  // "models/", one a real picture and one not a PNG; the third names no texture, so its slot must
  // hold no image.
  Write(model / "textured", Text(header + R"(Material 3 {
	"a" col(1 1 1 1) tex("tex\a.png")
	"bad" col(1 0 0 1) tex("bad.png")
	"none" col(0 1 0 0.5)
}
Object "o" {
	vertex 4 {
		0 0 0
		1 0 0
		1 1 0
		0 1 0
	}
	face 3 {
		4 V(0 1 2 3) M(0) UV(0 0 1 0 1 1 0 1)
		3 V(0 1 2) M(2) UV(0 0 1 0 1 1)
		3 V(0 2 3)
	}
}
Eof
)"));
  // A texture the disk does not hold, reached by climbing out of the folder, on a triangle whose
  // three vertices coincide.
  Write(model / "missing_texture", Text(header + R"(Material 1 {
	"m" tex("..\..\missing.png")
}
Object "o" {
	vertex 3 {
		0 0 0
		0 0 0
		0 0 0
	}
	face 1 {
		3 V(0 1 2) M(0)
	}
}
Eof
)"));
  // One vertex and no face chunk.
  Write(model / "no_faces",
        Text(header + "Object \"o\" {\n\tvertex 1 {\n\t\t1 2 3\n\t}\n}\nEof\n"));
}

}  // namespace fuzz_seeds
