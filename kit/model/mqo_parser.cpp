/*
 * Parses Metasequoia text into a Mesh by recursive descent over MqoLexer tokens, with one token of
 * lookahead. Every rule failure throws a ParseError carrying the offending token's line, and
 * ParseMqo turns that into an error message instead of a mesh. Parse reads the header, then
 * top-level chunks: the Material chunk fills the materials, each Object chunk appends its vertices
 * and triangulated faces, and any other chunk is skipped. Counts from the file are capped and
 * checked against what is actually read, and material indices are checked only once the whole
 * document has been read.
 */
#include "kit/model/mqo_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "kit/model/mqo_lexer.h"

namespace kit::model {
namespace {

// Far above any model of the game; keeps a hostile count from reserving gigabytes.
constexpr std::int64_t kMaxCount = 1 << 22;
// Bounds brace depth inside skipped blocks, counting the brace that opened the block: 64 levels
// pass and the 65th fails.
constexpr std::size_t kMaxNesting = 64;

// Thrown by every failure below and caught in ParseMqo, so a partly built mesh is never returned.
struct ParseError {
  int line;  // 0 when the fault is in the document as a whole
  std::string message;
};

class MqoParser {
 public:
  explicit MqoParser(std::string_view text) : lexer_(text), textSize_(text.size()) {}

  // Runs once per parser, because it moves mesh_ out at the end.
  Mesh Parse() {
    ParseHeader();
    for (;;) {
      const Token token = lexer_.Peek();
      if (token.kind == TokenKind::End) break;
      if (token.kind != TokenKind::Word) Fail(token, "a chunk name expected");
      lexer_.Next();
      // "Eof" ends parsing even if text follows it; reaching End without an "Eof" is accepted too.
      if (token.text == "Eof") break;
      if (token.text == "Material") {
        ParseMaterials(token);
      } else if (token.text == "Object") {
        ParseObject();
      } else {
        // Unknown top-level names are skipped together with the rest of their line and any block
        // that opens on it.
        SkipStatement(token);
      }
    }
    // Material indices are checked here rather than per face because the Material chunk may come
    // after the objects; -1 stays valid.
    for (const MeshTriangle& triangle : mesh_.triangles) {
      if (triangle.material >= static_cast<int>(mesh_.materials.size())) {
        throw ParseError{0, "a face names material " + std::to_string(triangle.material) + " of " +
                                std::to_string(mesh_.materials.size())};
      }
    }
    return std::move(mesh_);
  }

 private:
  // Static and [[noreturn]], so a call can end a path that has no return value, as in SkipBlock's
  // End case, which falls into the next case without a break.
  [[noreturn]] static void Fail(const Token& at, const std::string& what) {
    throw ParseError{at.line, what};
  }

  Token Expect(TokenKind kind, const char* what) {
    const Token token = lexer_.Next();
    if (token.kind != kind) Fail(token, std::string(what) + " expected");
    return token;
  }
  void ExpectWord(std::string_view word) {
    const Token token = lexer_.Next();
    if (token.kind != TokenKind::Word || token.text != word) {
      std::string message;
      // Two quotes plus " expected" add 11 characters to the word.
      message.reserve(word.size() + 11);
      message.append(1, '"').append(word).append("\" expected");
      Fail(token, message);
    }
  }

  // Decides by the first character only, so a face's corner count ("3") ends the attribute list
  // while names such as "V" or "UV" do not; it does not validate the number.
  static bool IsNumber(const Token& token) {
    if (token.kind != TokenKind::Word || token.text.empty()) return false;
    const char c = token.text[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
  }

  // Rejects non-words, trailing characters and values outside int64; std::from_chars accepts a
  // leading '-' but not '+'.
  std::int64_t Integer(const Token& token) {
    std::int64_t value = 0;
    const char* end = token.text.data() + token.text.size();
    const auto [ptr, ec] = std::from_chars(token.text.data(), end, value);
    if (token.kind != TokenKind::Word || ec != std::errc() || ptr != end) {
      Fail(token, "an integer expected");
    }
    return value;
  }
  float Float(const Token& token) {
    float value = 0.0F;
    std::string_view text = token.text;
    // std::from_chars rejects a leading '+', so it is dropped first; infinities and NaN are then
    // rejected by the isfinite test.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (token.kind != TokenKind::Word || ec != std::errc() || ptr != end || !std::isfinite(value)) {
      Fail(token, "a number expected");
    }
    return value;
  }
  std::int64_t Count(const Token& token) {
    const std::int64_t count = Integer(token);
    // kMaxCount is 1 << 22 = 4194304, so "-1" and "5000000" both fail here.
    if (count < 0 || count > kMaxCount) Fail(token, "count out of range");
    return count;
  }
  // Reserving by a count from the file is bounded by what the rest of the text could hold.
  std::size_t ReserveFor(std::int64_t count, std::size_t bytesEach) const {
    // Each item takes at least bytesEach characters, so a 120-byte file declaring 4000000 vertices
    // reserves only 20 (120 / 6).
    return static_cast<std::size_t>(
        std::min<std::int64_t>(count, static_cast<std::int64_t>(textSize_ / bytesEach)));
  }

  // The document must open with exactly "Metasequoia Document Format Text Ver", followed by a
  // version that starts with "1.": "1.1" passes and "2.0" fails.
  void ParseHeader() {
    ExpectWord("Metasequoia");
    ExpectWord("Document");
    ExpectWord("Format");
    ExpectWord("Text");
    ExpectWord("Ver");
    const Token version = lexer_.Next();
    if (version.kind != TokenKind::Word || !version.text.starts_with("1.")) {
      Fail(version, "unsupported format version");
    }
  }

  // A statement this parser does not read: the rest of its line, and a block that opens on it.
  void SkipStatement(const Token& first) {
    // The statement ends at the first token on a later line; a "}" on the same line is rejected as
    // unbalanced, and a lexer error stops parsing.
    while (lexer_.Peek().kind != TokenKind::End && lexer_.Peek().line == first.line) {
      const Token token = lexer_.Next();
      if (token.kind == TokenKind::Error) Fail(token, std::string(token.text));
      if (token.kind == TokenKind::CloseBrace) Fail(token, "unbalanced \"}\"");
      if (token.kind == TokenKind::OpenBrace) {
        SkipBlock();
        return;
      }
    }
  }
  // After a "{": everything to its matching "}".
  void SkipBlock() {
    // depth already counts the "{" that was consumed; reaching End or a lexer error inside the
    // block is fatal.
    std::size_t depth = 1;
    while (depth > 0) {
      const Token token = lexer_.Next();
      switch (token.kind) {
        case TokenKind::OpenBrace:
          if (++depth > kMaxNesting) Fail(token, "blocks nested too deep");
          break;
        case TokenKind::CloseBrace:
          --depth;
          break;
        case TokenKind::End:
          Fail(token, "unterminated block");
        case TokenKind::Error:
          Fail(token, std::string(token.text));
        default:
          break;
      }
    }
  }

  // name(values...): the values as tokens, after the name has been read.
  std::vector<Token> Arguments() {
    // Words and strings may be mixed freely; callers check the count and the kinds.
    Expect(TokenKind::OpenParen, "\"(\"");
    std::vector<Token> values;
    for (;;) {
      const Token token = lexer_.Next();
      // "()" gives an empty list.
      if (token.kind == TokenKind::CloseParen) return values;
      if (token.kind != TokenKind::Word && token.kind != TokenKind::String) {
        Fail(token, "\")\" expected");
      }
      values.push_back(token);
    }
  }
  void ExpectArity(const Token& at, const std::vector<Token>& values, std::size_t arity) {
    if (values.size() != arity) {
      Fail(at, std::string(at.text) + " takes " + std::to_string(arity) + " values");
    }
  }

  void ParseMaterials(const Token& chunk) {
    // A Material chunk is rejected once materials exist, so face indices always refer to a single
    // list.
    if (!mesh_.materials.empty()) Fail(chunk, "a second Material chunk");
    const std::int64_t count = Count(lexer_.Next());
    Expect(TokenKind::OpenBrace, "\"{\"");
    // 3 bytes is the shortest a material can take: an empty quoted name and one separator.
    mesh_.materials.reserve(ReserveFor(count, 3));
    for (;;) {
      const Token token = lexer_.Next();
      if (token.kind == TokenKind::CloseBrace) break;
      if (token.kind != TokenKind::String) Fail(token, "a material name expected");
      MeshMaterial material;
      material.name = std::string(token.text);
      // Attributes are words followed by a parenthesised list; the next quoted name or the closing
      // brace ends the material.
      while (lexer_.Peek().kind == TokenKind::Word)
        ParseMaterialAttribute(lexer_.Next(), &material);
      mesh_.materials.push_back(std::move(material));
      // An overrun is caught as soon as it happens; a shortfall is caught at the closing brace.
      if (static_cast<std::int64_t>(mesh_.materials.size()) > count)
        Fail(token, "more materials than counted");
    }
    if (static_cast<std::int64_t>(mesh_.materials.size()) != count)
      Fail(chunk, "fewer materials than counted");
  }

  void ParseMaterialAttribute(const Token& name, MeshMaterial* material) {
    // The list is read even for attributes that are not kept, so their values are consumed.
    const std::vector<Token> values = Arguments();
    auto factor = [&](float* out) {
      ExpectArity(name, values, 1);
      *out = Float(values[0]);
    };
    if (name.text == "col") {
      ExpectArity(name, values, 4);
      for (std::size_t i = 0; i < 4; ++i) material->colour[i] = Float(values[i]);
    } else if (name.text == "dif") {
      factor(&material->diffuse);
    } else if (name.text == "amb") {
      factor(&material->ambient);
    } else if (name.text == "emi") {
      factor(&material->emissive);
    } else if (name.text == "spc") {
      factor(&material->specular);
    } else if (name.text == "power") {
      factor(&material->power);
    } else if (name.text == "tex") {
      ExpectArity(name, values, 1);
      // The name is kept as written and is resolved against the model's folder when the asset is
      // built.
      if (values[0].kind != TokenKind::String) Fail(values[0], "a quoted file name expected");
      material->texture = std::string(values[0].text);
    }
    // Other attributes (shader, vcol, aplane, bump, projection...) are not drawn.
  }

  void ParseObject() {
    Expect(TokenKind::String, "an object name");
    Expect(TokenKind::OpenBrace, "\"{\"");
    // V indices are local to this object; adding firstVertex makes them index the one positions
    // array shared by every object, e.g. after a first object with 8 vertices, V(0) maps to 8.
    const auto firstVertex = static_cast<std::uint32_t>(mesh_.positions.size());
    std::int64_t vertexCount = -1;  // no vertex chunk yet
    for (;;) {
      const Token token = lexer_.Next();
      if (token.kind == TokenKind::CloseBrace) return;
      if (token.kind != TokenKind::Word) Fail(token, "an object attribute expected");
      if (token.text == "vertex") {
        // One vertex chunk per object, and faces may come only after it, so vertexCount bounds
        // every V index.
        if (vertexCount >= 0) Fail(token, "a second vertex chunk");
        vertexCount = ParseVertices();
      } else if (token.text == "face") {
        if (vertexCount < 0) Fail(token, "faces before the vertex chunk");
        ParseFaces(firstVertex, vertexCount);
      } else {
        SkipStatement(token);
      }
    }
  }

  std::int64_t ParseVertices() {
    const Token countToken = lexer_.Next();
    const std::int64_t count = Count(countToken);
    // The total over all objects stays within kMaxCount, so every position index fits the uint32
    // fields.
    if (static_cast<std::int64_t>(mesh_.positions.size()) + count > kMaxCount) {
      Fail(countToken, "too many vertices");
    }
    Expect(TokenKind::OpenBrace, "\"{\"");
    mesh_.positions.reserve(mesh_.positions.size() + ReserveFor(count, 6));
    for (std::int64_t i = 0; i < count; ++i) {
      std::array<float, 3> position{};
      for (float& coordinate : position) {
        const Token token = lexer_.Next();
        // Vertices are read as a flat run of numbers, three per vertex, regardless of line breaks.
        if (token.kind == TokenKind::CloseBrace) Fail(token, "fewer vertices than counted");
        coordinate = Float(token);
      }
      mesh_.positions.push_back(position);
    }
    const Token close = lexer_.Next();
    // Exactly count vertices must come before the closing brace.
    if (close.kind != TokenKind::CloseBrace) Fail(close, "more vertices than counted");
    return count;
  }

  void ParseFaces(std::uint32_t firstVertex, std::int64_t vertexCount) {
    const std::int64_t count = Count(lexer_.Next());
    Expect(TokenKind::OpenBrace, "\"{\"");
    mesh_.triangles.reserve(mesh_.triangles.size() + ReserveFor(count, 8));
    for (std::int64_t i = 0; i < count; ++i) {
      const Token corners = lexer_.Next();
      if (corners.kind == TokenKind::CloseBrace) Fail(corners, "fewer faces than counted");
      ParseFace(corners, firstVertex, vertexCount);
    }
    const Token close = lexer_.Next();
    if (close.kind != TokenKind::CloseBrace) Fail(close, "more faces than counted");
  }

  void ParseFace(const Token& cornersToken, std::uint32_t firstVertex, std::int64_t vertexCount) {
    // A corner count of 2 (a line) is accepted here but adds no triangle.
    const std::int64_t corners = Integer(cornersToken);
    if (corners < 2 || corners > 4) Fail(cornersToken, "a face has 2, 3 or 4 corners");
    std::array<std::uint32_t, 4> vertex{};
    std::array<float, 8> uv{};
    int material = -1;
    bool haveVertices = false;
    // Attributes follow until the next face's corner count or the end of the chunk.
    while (lexer_.Peek().kind == TokenKind::Word && !IsNumber(lexer_.Peek())) {
      const Token name = lexer_.Next();
      const std::vector<Token> values = Arguments();
      if (name.text == "V") {
        ExpectArity(name, values, static_cast<std::size_t>(corners));
        for (std::size_t k = 0; k < values.size(); ++k) {
          const std::int64_t index = Integer(values[k]);
          // The bound is this object's vertex count, not the whole mesh's.
          if (index < 0 || index >= vertexCount) Fail(values[k], "vertex index out of range");
          vertex[k] = firstVertex + static_cast<std::uint32_t>(index);
        }
        haveVertices = true;
      } else if (name.text == "M") {
        ExpectArity(name, values, 1);
        const std::int64_t index = Integer(values[0]);
        // -1 means no material; the upper bound keeps the int cast in range, and the real bound is
        // checked in Parse.
        if (index < -1 || index >= kMaxCount) Fail(values[0], "material index out of range");
        material = static_cast<int>(index);  // checked against the materials at the end
      } else if (name.text == "UV") {
        // Two values per corner; a face without UV keeps 0, 0 at every corner.
        ExpectArity(name, values, 2 * static_cast<std::size_t>(corners));
        for (std::size_t k = 0; k < values.size(); ++k) uv[k] = Float(values[k]);
      }
      // COL, CRS and the like are not drawn.
    }
    // V(...) is the only attribute a face must have.
    if (!haveVertices) Fail(cornersToken, "a face without V(...)");
    if (corners == 2) return;  // a line: nothing to fill
    AddTriangle(vertex, uv, material, 0, 1, 2);
    // A quad splits along its 0-2 diagonal: V(10 11 12 13) gives triangles 10,11,12 and 10,12,13,
    // and each corner keeps its own UV pair.
    if (corners == 4) AddTriangle(vertex, uv, material, 0, 2, 3);
  }

  void AddTriangle(const std::array<std::uint32_t, 4>& vertex, const std::array<float, 8>& uv,
                   int material, int a, int b, int c) {
    MeshTriangle triangle;
    triangle.material = material;
    // Corners are copied in the order given, so both halves of a quad keep the face's winding.
    const std::array<int, 3> corners{a, b, c};
    for (std::size_t k = 0; k < 3; ++k) {
      const auto corner = static_cast<std::size_t>(corners[k]);
      triangle.vertex[k] = vertex[corner];
      triangle.uv[2 * k] = uv[2 * corner];
      triangle.uv[2 * k + 1] = uv[2 * corner + 1];
    }
    mesh_.triangles.push_back(triangle);
  }

  MqoLexer lexer_;
  std::size_t textSize_;
  Mesh mesh_;
};

}  // namespace

MqoResult ParseMqo(std::string_view text) {
  try {
    return MqoResult{MqoParser(text).Parse(), {}};
  } catch (const ParseError& error) {
    if (error.line == 0) return MqoResult{std::nullopt, error.message};
    return MqoResult{std::nullopt, "line " + std::to_string(error.line) + ": " + error.message};
  }
}

}  // namespace kit::model
