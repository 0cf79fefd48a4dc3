#pragma once
// Tokens of a Metasequoia text document: words (keywords and numbers), quoted strings, braces
// and parentheses, each with its line.
#include <string_view>

namespace kit::model {

enum class TokenKind { Word, String, OpenBrace, CloseBrace, OpenParen, CloseParen, End, Error };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view text;  // the word, or the string without its quotes
  int line = 0;
};

class MqoLexer {
 public:
  explicit MqoLexer(std::string_view text) : text_(text) {}
  Token Next();
  Token Peek();

 private:
  Token Scan();
  std::string_view text_;
  std::size_t position_ = 0;
  int line_ = 1;
  bool peeked_ = false;
  Token next_;
};

}  // namespace kit::model
