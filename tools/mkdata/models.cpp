/*
 * Builds the background models and writes them as MQO text documents. MqoBuilder collects the
 * vertices and faces of one object. AddVertex returns the index that Quad and Triangle refer to,
 * so vertices must be added before the faces that use them. Helper functions build tiles, a rock,
 * a diamond, a rail segment and a rimmed panel. MakeModels combines them and names each model's
 * material and texture as it writes the file.
 */
#include "tools/mkdata/models.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace mkdata {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Vertex {
  float x, y, z;
};
struct Uv {
  float u, v;
};

// Collects vertices and faces of one object with one material and prints the document.
class MqoBuilder {
 public:
  // Indices are positions in vertices_, starting at 0, and are printed as they are in the face
  // list.
  int AddVertex(float x, float y, float z) {
    vertices_.push_back({x, y, z});
    return static_cast<int>(vertices_.size()) - 1;
  }
  void Quad(int a, int b, int c, int d, Uv ua, Uv ub, Uv uc, Uv ud) {
    faces_.push_back({{a, b, c, d}, {ua, ub, uc, ud}});
  }
  void Triangle(int a, int b, int c, Uv ua, Uv ub, Uv uc) {
    faces_.push_back({{a, b, c}, {ua, ub, uc}});
  }
  // An axis-aligned box from (x0, y0, z0) to (x1, y1, z1), every side mapped to the full texture
  // (the top with uvTop).
  void Box(float x0, float y0, float z0, float x1, float y1, float z1, float uRepeat,
           float vRepeat) {
    int v[8];
    // Bit 0 of i picks x1 over x0, bit 1 picks y1 over y0, and bit 2 picks z1 over z0, so v[0] is
    // (x0, y0, z0) and v[7] is (x1, y1, z1).
    for (int i = 0; i < 8; ++i) v[i] = AddVertex(i & 1 ? x1 : x0, i & 2 ? y1 : y0, i & 4 ? z1 : z0);
    // The four side faces tile the texture uRepeat by vRepeat times. Top and bottom always use the
    // full 0..1 range, whatever the repeats.
    Uv a{0, 0}, b{uRepeat, 0}, c{uRepeat, vRepeat}, d{0, vRepeat};
    Quad(v[2], v[3], v[1], v[0], a, b, c, d);                      // front (z0)
    Quad(v[7], v[6], v[4], v[5], a, b, c, d);                      // back (z1)
    Quad(v[6], v[2], v[0], v[4], a, b, c, d);                      // left
    Quad(v[3], v[7], v[5], v[1], a, b, c, d);                      // right
    Quad(v[6], v[7], v[3], v[2], {0, 0}, {1, 0}, {1, 1}, {0, 1});  // top
    Quad(v[0], v[1], v[5], v[4], {0, 0}, {1, 0}, {1, 1}, {0, 1});  // bottom
  }
  std::string Document(const std::string& name, const std::string& texture) const {
    std::string out;
    char line[256];
    // Writes the header, then a single material whose name and texture are the arguments; every
    // face refers to it with M(0).
    out += "Metasequoia Document\nFormat Text Ver 1.0\n\n";
    out += "Material 1 {\n";
    std::snprintf(line, sizeof line,
                  "\t\"%s\" col(1.000 1.000 1.000 1.000) dif(0.800) amb(0.600) emi(0.000) "
                  "spc(0.000) power(5.00) tex(\"%s\")\n",
                  name.c_str(), texture.c_str());
    out += line;
    out += "}\n";
    out += "Object \"" + name + "\" {\n";
    std::snprintf(line, sizeof line, "\tvertex %zu {\n", vertices_.size());
    out += line;
    for (const Vertex& v : vertices_) {
      std::snprintf(line, sizeof line, "\t\t%.4f %.4f %.4f\n", v.x, v.y, v.z);
      out += line;
    }
    out += "\t}\n";
    std::snprintf(line, sizeof line, "\tface %zu {\n", faces_.size());
    out += line;
    for (const Face& f : faces_) {
      // Each face line gives its vertex count, the vertex indices, the material, and one u v pair
      // per vertex in the same order.
      out.append("\t\t").append(std::to_string(f.v.size())).append(" V(");
      for (std::size_t i = 0; i < f.v.size(); ++i) {
        out.append(i ? " " : "").append(std::to_string(f.v[i]));
      }
      out += ") M(0) UV(";
      for (std::size_t i = 0; i < f.uv.size(); ++i) {
        std::snprintf(line, sizeof line, "%s%.5f %.5f", i ? " " : "", f.uv[i].u, f.uv[i].v);
        out += line;
      }
      out += ")\n";
    }
    out += "\t}\n}\nEof\n";
    return out;
  }

 private:
  struct Face {
    std::vector<int> v;
    std::vector<Uv> uv;
  };
  std::vector<Vertex> vertices_;
  std::vector<Face> faces_;
};

// A flat square tile of the given size at y = 0, centred on the origin.
MqoBuilder Tile(float size, float y = 0) {
  MqoBuilder m;
  // Vertices run (-h, h), (h, h), (h, -h), (-h, -h) in x and z, so Tile(256) spans -128 to 128,
  // with u along x and v from +z to -z.
  float h = size / 2;
  int a = m.AddVertex(-h, y, h), b = m.AddVertex(h, y, h), c = m.AddVertex(h, y, -h),
      d = m.AddVertex(-h, y, -h);
  m.Quad(a, b, c, d, {0, 0}, {1, 0}, {1, 1}, {0, 1});
  return m;
}

MqoBuilder Rock() {
  // A squashed, dented icosphere-like lump made of latitude bands.
  MqoBuilder m;
  const int rings = 5, segments = 8;
  std::vector<int> ids;
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // th runs from 0 to pi, top to bottom, and ph runs around the y axis. At r = 0 and r =
      // rings, sin(th) is 0, so each of those rings collapses onto a single point, at y = 75 and y
      // = -15.
      float th = kPi * r / rings, ph = 2 * kPi * s / segments;
      // The dent varies the radius by up to 18 percent, with three waves around each band shifted
      // per ring. The horizontal radius therefore stays between about 57.4 and 82.6, while height
      // is scaled separately to 45.
      float dent = 1.0f + 0.18f * std::sin(3.0f * ph + r) * std::sin(th);
      float rad = 70 * dent;
      ids.push_back(m.AddVertex(rad * std::sin(th) * std::cos(ph), 45 * std::cos(th) + 30,
                                rad * std::sin(th) * std::sin(ph)));
    }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // s1 wraps the last segment back to the first to close the band, while u runs up to 1 at the
      // seam so the texture does not run backwards there.
      int s1 = (s + 1) % segments;
      float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
      float v0 = static_cast<float>(r) / rings, v1 = static_cast<float>(r + 1) / rings;
      m.Quad(ids[r * segments + s], ids[r * segments + s1], ids[(r + 1) * segments + s1],
             ids[(r + 1) * segments + s], {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
    }
  return m;
}

MqoBuilder Diamond() {
  MqoBuilder m;
  const int sides = 6;
  // Two apexes at y = 90 and y = -90 surround a six-point rim of radius 50 at y = 0, giving twelve
  // triangles.
  int top = m.AddVertex(0, 90, 0), bottom = m.AddVertex(0, -90, 0);
  std::vector<int> rim;
  for (int s = 0; s < sides; ++s) {
    float a = 2 * kPi * s / sides;
    rim.push_back(m.AddVertex(50 * std::cos(a), 0, 50 * std::sin(a)));
  }
  for (int s = 0; s < sides; ++s) {
    int n = (s + 1) % sides;
    float u0 = static_cast<float>(s) / sides, u1 = static_cast<float>(s + 1) / sides;
    // The apex takes the middle u of its slice. Upper triangles map v from 0 to 0.5 and lower ones
    // from 0.5 to 1, with the rim order reversed between the two.
    m.Triangle(top, rim[n], rim[s], {(u0 + u1) / 2, 0}, {u1, 0.5f}, {u0, 0.5f});
    m.Triangle(bottom, rim[s], rim[n], {(u0 + u1) / 2, 1}, {u0, 0.5f}, {u1, 0.5f});
  }
  return m;
}

MqoBuilder RailSegment() {
  // Two rails and sleepers along x, 256 long.
  MqoBuilder m;
  // The rails run x from -128 to 128, 10 high, at z -40..-30 and 30..40, with the texture repeated
  // twice along them.
  m.Box(-128, 0, -40, 128, 10, -30, 2, 1);
  m.Box(-128, 0, 30, 128, 10, 40, 2, 1);
  // Sleepers are 16 wide and 64 apart: k = 0 covers x -112..-96 and k = 3 covers 80..96. They span
  // z -52..52 across both rails and sit from y -2 to 4, below the rail tops.
  for (int k = 0; k < 4; ++k) m.Box(-112.0f + 64 * k, -2, -52, -96.0f + 64 * k, 4, 52, 1, 1);
  return m;
}

MqoBuilder PanelWithRim(float size, float rim) {
  // A panel with a raised rim, 256 square.
  MqoBuilder m = Tile(size);
  float h = size / 2;
  // The rims are strips rim deep along the two z edges, which for 256 and 10 means z -128..-118
  // and 118..128. They rise rim above the tile.
  m.Box(-h, 0, -h, h, rim, -h + rim, 4, 0.25f);
  m.Box(-h, 0, h - rim, h, rim, h, 4, 0.25f);
  return m;
}

}  // namespace

void MakeModels(const OutputTree& tree) {
  // Writes a model's document as text; name becomes both the material name and the object name.
  auto put = [&](const char* path, const MqoBuilder& model, const char* name, const char* texture) {
    tree.WriteText(path, model.Document(name, texture));
  };
  MqoBuilder building;
  // A 160-wide, 220-tall block with a 100-wide, 30-tall cap on top, whose sides show only a fifth
  // of the texture height.
  building.Box(-80, 0, -80, 80, 220, 80, 1, 1);
  building.Box(-50, 220, -50, 50, 250, 50, 1, 0.2f);
  put("data/img/back/0/building.mqo", building, "building", "building.png");
  put("data/img/back/0/road.mqo", Tile(256), "road", "road.png");
  MqoBuilder wall;
  wall.Box(-480, 0, -20, 480, 400, 20, 4, 2);
  put("data/img/back/1/wall.mqo", wall, "wall", "wall.png");
  put("data/img/back/1/rail.mqo", RailSegment(), "rail", "rail.png");
  put("data/img/back/1/rock.mqo", Rock(), "rock", "rock.png");
  put("data/img/back/1/zimen.mqo", Tile(256), "zimen", "zimen.png");
  MqoBuilder slab;
  // A 252-square slab, 12 thick, whose top face lies at y = 0.
  slab.Box(-126, -12, -126, 126, 0, 126, 1, 0.1f);
  put("data/img/back/2/zimen.mqo", slab, "zimen", "zimen.png");
  put("data/img/back/3/dia.mqo", Diamond(), "dia", "dia.png");
  put("data/img/back/3/zimen.mqo", PanelWithRim(256, 10), "zimen", "zimen.png");
  put("data/img/back/3/zimen2.mqo", Tile(256), "zimen2", "zimen2.png");
}

}  // namespace mkdata
