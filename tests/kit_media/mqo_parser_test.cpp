// Metasequoia text parsing: the subset the data set writes, the chunks it may carry besides, and
// a table of malformed documents that must be refused whole.
#include "kit/model/mqo_parser.h"

#include <gtest/gtest.h>

namespace kit::model {
namespace {

// The two lines the parser demands before any chunk. Malformed cases are appended to it unless
// their text begins with '!'.
const char* const kHeader = "Metasequoia Document\nFormat Text Ver 1.0\n\n";

// On failure, the parser's error is printed and an empty Mesh is returned, so the caller's size
// assertions report the problem.
Mesh ParseOk(const std::string& body) {
  MqoResult result = ParseMqo(kHeader + body);
  EXPECT_TRUE(result.mesh) << result.error;
  return result.mesh ? std::move(*result.mesh) : Mesh{};
}

TEST(MqoParser, ReadsMaterialsWithTheirTexturesAndColours) {
  // Only colour, diffuse, power and the texture are checked here; shader, amb, emi and spc must
  // simply parse. A material without tex() has an empty texture.
  const Mesh mesh = ParseOk(
      "Material 2 {\n"
      "\t\"wall\" shader(3) col(1.000 0.500 0.250 1.000) dif(0.700) amb(0.400) emi(0.100) "
      "spc(0.200) power(8.00) tex(\"wall.png\")\n"
      "\t\"plain\" col(0.1 0.2 0.3 0.4)\n"
      "}\n"
      "Eof\n");
  ASSERT_EQ(mesh.materials.size(), 2U);
  EXPECT_EQ(mesh.materials[0].name, "wall");
  EXPECT_EQ(mesh.materials[0].texture, "wall.png");
  EXPECT_FLOAT_EQ(mesh.materials[0].colour[1], 0.5F);
  EXPECT_FLOAT_EQ(mesh.materials[0].diffuse, 0.7F);
  EXPECT_FLOAT_EQ(mesh.materials[0].power, 8.0F);
  EXPECT_EQ(mesh.materials[1].texture, "");
  EXPECT_FLOAT_EQ(mesh.materials[1].colour[3], 0.4F);
}

TEST(MqoParser, SplitsQuadsIntoTwoTrianglesCarryingTheirUvs) {
  // The quad V(0 1 2 3) becomes (0 1 2) and (0 2 3), with each corner's UV pair following its
  // vertex. A face without M() gets material -1, and "visible" is skipped.
  const Mesh mesh = ParseOk(
      "Material 1 {\n\"m\" tex(\"t.png\")\n}\n"
      "Object \"quad\" {\n"
      "\tvisible 15\n"
      "\tvertex 4 {\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n\t}\n"
      "\tface 2 {\n"
      "\t\t4 V(0 1 2 3) M(0) UV(0 0 1 0 1 1 0 1)\n"
      "\t\t3 V(3 2 1) UV(0.5 0.25 0.75 1 0 0)\n"
      "\t}\n"
      "}\n"
      "Eof\n");
  ASSERT_EQ(mesh.positions.size(), 4U);
  EXPECT_FLOAT_EQ(mesh.positions[2][1], 1.0F);
  ASSERT_EQ(mesh.triangles.size(), 3U);
  EXPECT_EQ(mesh.triangles[0].vertex, (std::array<std::uint32_t, 3>{0, 1, 2}));
  EXPECT_EQ(mesh.triangles[0].uv, (std::array<float, 6>{0, 0, 1, 0, 1, 1}));
  EXPECT_EQ(mesh.triangles[1].vertex, (std::array<std::uint32_t, 3>{0, 2, 3}));
  EXPECT_EQ(mesh.triangles[1].uv, (std::array<float, 6>{0, 0, 1, 1, 0, 1}));
  EXPECT_EQ(mesh.triangles[1].material, 0);
  EXPECT_EQ(mesh.triangles[2].vertex, (std::array<std::uint32_t, 3>{3, 2, 1}));
  EXPECT_EQ(mesh.triangles[2].uv, (std::array<float, 6>{0.5F, 0.25F, 0.75F, 1, 0, 0}));
  EXPECT_EQ(mesh.triangles[2].material, -1);  // no M(): no material
}

TEST(MqoParser, NumbersEachObjectsVerticesAfterThePreviousObjects) {
  const Mesh mesh = ParseOk(
      "Material 2 {\n\"a\"\n\"b\"\n}\n"
      "Object \"one\" {\n\tvertex 3 {\n0 0 0\n1 0 0\n0 1 0\n\t}\n"
      "\tface 1 {\n3 V(0 1 2) M(0)\n\t}\n}\n"
      "Object \"two\" {\n\tvertex 3 {\n0 0 1\n1 0 1\n0 1 1\n\t}\n"
      "\tface 1 {\n3 V(2 1 0) M(1)\n\t}\n}\n"
      "Eof\n");
  ASSERT_EQ(mesh.triangles.size(), 2U);
  // The second object's local indices 2 1 0 become 5 4 3, because the first object already holds
  // three vertices.
  EXPECT_EQ(mesh.triangles[1].vertex, (std::array<std::uint32_t, 3>{5, 4, 3}));
  EXPECT_EQ(mesh.triangles[1].material, 1);
  EXPECT_FLOAT_EQ(mesh.positions[mesh.triangles[1].vertex[0]][2], 1.0F);
}

TEST(MqoParser, SkipsChunksAttributesAndLinesItDoesNotDraw) {
  // IncludeXml, Scene, BackImage and Thumbnail are skipped whole, nested braces included, as are
  // unknown material attributes and an object's color and vertexattr. A face's COL is skipped, and
  // a two-corner face is accepted but makes no triangle.
  const Mesh mesh = ParseOk(
      "IncludeXml \"model.mqx\"\n"
      "Scene {\n\tpos 0.0 0.0 1500.0\n\tdirlights 1 {\n\t\tlight {\n\t\t\tdir 0.4 0.4 0.8\n"
      "\t\t}\n\t}\n}\n"
      "BackImage {\n\tpers \"back.bmp\" 0 0 100 100\n}\n"
      "Thumbnail 2 2 24 rgb raw {\n\tFFFFFF00\n\t00FFFFFF\n}\n"
      "Material 1 {\n\"m\" uid(3) vcol(1) aplane(\"a.png\") proj_type(1) tex(\"t.png\")\n}\n"
      "Object \"o\" {\n\tcolor 0.1 0.2 0.3\n\tvertexattr {\n\t\tuid {\n\t\t}\n\t}\n"
      "\tvertex 3 {\n0 0 0\n1 0 0\n0 1 0\n\t}\n"
      "\tface 2 {\n2 V(0 1) M(0)\n3 V(0 1 2) M(0) UV(0 0 1 0 0 1) COL(4294967295 0 0)\n\t}\n"
      "}\n"
      "Eof\n");
  EXPECT_EQ(mesh.materials.at(0).texture, "t.png");
  EXPECT_EQ(mesh.positions.size(), 3U);
  EXPECT_EQ(mesh.triangles.size(), 1U);  // the two-corner line fills nothing
}

TEST(MqoParser, AcceptsAnEmptyDocumentAndOneWithoutEof) {
  // Both a document that holds only Eof and a bare header give an empty mesh, not an error.
  EXPECT_TRUE(ParseMqo(std::string(kHeader) + "Eof\n").mesh);
  EXPECT_TRUE(ParseMqo(kHeader).mesh);
}

struct MalformedCase {
  const char* name;
  std::string text;  // after the header unless it starts with '!'
};

TEST(MqoParser, RefusesMalformedDocuments) {
  const std::string material = "Material 1 {\n\"m\"\n}\n";
  // Wraps vertex and face text in a single object followed by Eof; the "material" prefix supplies
  // a one-entry table for the M() cases.
  auto object = [](const std::string& vertices, const std::string& faces) {
    return "Object \"o\" {\n" + vertices + faces + "}\nEof\n";
  };
  const std::string triangle = "vertex 3 {\n0 0 0\n1 0 0\n0 1 0\n}\n";
  const std::vector<MalformedCase> cases = {
      {"no header", "!Object \"o\" {\n}\n"},
      {"wrong format", "!Metasequoia Document\nFormat Binary Ver 1.0\n"},
      {"version 2", "!Metasequoia Document\nFormat Text Ver 2.0\n"},
      {"fewer vertices than counted", object("vertex 4 {\n0 0 0\n1 0 0\n0 1 0\n}\n", "")},
      {"more vertices than counted", object("vertex 2 {\n0 0 0\n1 0 0\n0 1 0\n}\n", "")},
      {"a vertex with two coordinates", object("vertex 1 {\n0 0\n}\n", "")},
      {"a coordinate that is not a number", object("vertex 1 {\n0 x 0\n}\n", "")},
      {"a coordinate that is not finite", object("vertex 1 {\n0 inf 0\n}\n", "")},
      {"a negative count", object("vertex -1 {\n}\n", "")},
      {"a huge count", object("vertex 99999999999 {\n0 0 0\n}\n", "")},
      {"faces before vertices", object("", "face 1 {\n3 V(0 1 2)\n}\n")},
      {"a vertex index past the object", object(triangle, "face 1 {\n3 V(0 1 3)\n}\n")},
      {"a negative vertex index", object(triangle, "face 1 {\n3 V(0 -1 2)\n}\n")},
      {"a face with five corners", object(triangle, "face 1 {\n5 V(0 1 2 0 1)\n}\n")},
      {"V with fewer indices than corners", object(triangle, "face 1 {\n4 V(0 1 2)\n}\n")},
      {"UV with too few values", object(triangle, "face 1 {\n3 V(0 1 2) UV(0 0 1 0)\n}\n")},
      {"a face without V", object(triangle, "face 1 {\n3 M(0)\n}\n")},
      {"fewer faces than counted", object(triangle, "face 2 {\n3 V(0 1 2)\n}\n")},
      {"more faces than counted", object(triangle, "face 1 {\n3 V(0 1 2)\n3 V(0 1 2)\n}\n")},
      {"a material past the table", material + object(triangle, "face 1 {\n3 V(0 1 2) M(1)\n}\n")},
      {"a material below -1", material + object(triangle, "face 1 {\n3 V(0 1 2) M(-2)\n}\n")},
      {"fewer materials than counted", "Material 2 {\n\"a\"\n}\nEof\n"},
      {"more materials than counted", "Material 1 {\n\"a\"\n\"b\"\n}\nEof\n"},
      {"col with three values", "Material 1 {\n\"a\" col(1 1 1)\n}\nEof\n"},
      {"tex without quotes", "Material 1 {\n\"a\" tex(t.png)\n}\nEof\n"},
      {"an unterminated string", "Material 1 {\n\"a tex(\"t.png\")\n}\nEof\n"},
      {"an unterminated object", "Object \"o\" {\n" + triangle},
      {"an unterminated skipped chunk", "Scene {\npos 0 0 0\n"},
      {"a stray closing brace", "}\nEof\n"},
  };
  for (const MalformedCase& c : cases) {
    // Text that starts with '!' replaces the header itself, which lets the header cases run; all
    // other text is placed after the valid header.
    const std::string text = c.text.starts_with("!") ? c.text.substr(1) : kHeader + c.text;
    const MqoResult result = ParseMqo(text);
    // Every case must be refused whole: no mesh at all, and a reason that is not empty.
    EXPECT_FALSE(result.mesh) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
  }
}

}  // namespace
}  // namespace kit::model
