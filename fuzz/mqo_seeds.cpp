// Seeds of mqo_parser: Metasequoia text documents with materials, triangles, quads and lines,
// several objects, and chunks and attributes the parser skips.
#include "seeds.h"

namespace fuzz_seeds {

// Both seeds share one header with CRLF line ends and end with "Eof".
void WriteMqoSeeds(const std::filesystem::path& root) {
  const std::filesystem::path dir = root / "mqo_parser";
  const std::string header = "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\n";
  // A Scene chunk, two materials (only the first names a texture), and faces of four, three and
  // two vertices, with material indices, UVs and COL values.
  Write(dir / "quad", Text(header + R"(Scene {
	pos 0.0000 0.0000 1500.0000
	ambient 0.250 0.250 0.250
}
Material 2 {
	"hull" shader(3) col(0.800 0.700 0.600 1.000) dif(0.800) amb(0.600) emi(0.000) spc(0.000) power(5.00) tex("ship.png")
	"glow" col(1 1 1 0.5) emi(1.0)
}
Object "body" {
	depth 0
	visible 15
	facet 59.5
	vertex 5 {
		-10.0000 0.0000 -10.0000
		10.0000 0.0000 -10.0000
		10.0000 0.0000 10.0000
		-10.0000 0.0000 10.0000
		0.0000 12.5000 0.0000
	}
	face 4 {
		4 V(0 1 2 3) M(0) UV(0.00000 0.00000 1.00000 0.00000 1.00000 1.00000 0.00000 1.00000)
		3 V(0 1 4) M(1) UV(0 0 1 0 0.5 1)
		3 V(1 2 4) COL(4294967295 4294967295 4294967295)
		2 V(3 4)
	}
}
Eof
)"));
  // Two objects in one document: the second adds a BVertex chunk, numbers written with a sign and
  // an exponent, and M(-1).
  Write(dir / "two_objects", Text(header + R"(Object "a" {
	vertex 3 {
		0 0 0
		1 0 0
		0 1 0
	}
	face 1 {
		3 V(0 1 2)
	}
}
Object "b" {
	BVertex 1 {
		Vector 0 [
		]
	}
	vertex 3 {
		0 0 +1
		1 0 1
		0 1 1e2
	}
	face 1 {
		3 V(2 1 0) M(-1)
	}
}
Eof
)"));
}

}  // namespace fuzz_seeds
