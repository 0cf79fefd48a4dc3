/*
 * Splits Metasequoia text into tokens on demand. Scan skips whitespace, counting newlines for line
 * numbers, and returns one brace, parenthesis, quoted string or word at a time. Peek holds one
 * scanned token so the parser can look ahead before Next consumes it. Token texts are views into
 * the source text, which must outlive them.
 */
#include "kit/model/mqo_lexer.h"

namespace kit::model {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool IsDelimiter(char c) {
  return IsSpace(c) || c == '{' || c == '}' || c == '(' || c == ')' || c == '"';
}

}  // namespace

// Repeated Peeks return the same token without scanning further.
Token MqoLexer::Peek() {
  if (!peeked_) {
    next_ = Scan();
    peeked_ = true;
  }
  return next_;
}

Token MqoLexer::Next() {
  const Token token = Peek();
  peeked_ = false;
  return token;
}

Token MqoLexer::Scan() {
  while (position_ < text_.size() && IsSpace(text_[position_])) {
    // A token's line is the line on which it starts.
    if (text_[position_] == '\n') ++line_;
    ++position_;
  }
  if (position_ >= text_.size()) return Token{TokenKind::End, {}, line_};
  const char c = text_[position_];
  const std::size_t start = position_;
  switch (c) {
    case '{':
      ++position_;
      return Token{TokenKind::OpenBrace, text_.substr(start, 1), line_};
    case '}':
      ++position_;
      return Token{TokenKind::CloseBrace, text_.substr(start, 1), line_};
    case '(':
      ++position_;
      return Token{TokenKind::OpenParen, text_.substr(start, 1), line_};
    case ')':
      ++position_;
      return Token{TokenKind::CloseParen, text_.substr(start, 1), line_};
    case '"': {
      const std::size_t end = text_.find_first_of("\"\n", start + 1);
      // A string may not cross a line: a newline or the end of the text before the closing quote
      // gives an Error token and jumps to the end, so every later scan returns End.
      if (end == std::string_view::npos || text_[end] != '"') {
        position_ = text_.size();
        return Token{TokenKind::Error, "unterminated string", line_};
      }
      position_ = end + 1;
      return Token{TokenKind::String, text_.substr(start + 1, end - start - 1), line_};
    }
    default:
      while (position_ < text_.size() && !IsDelimiter(text_[position_])) ++position_;
      return Token{TokenKind::Word, text_.substr(start, position_ - start), line_};
  }
}

}  // namespace kit::model
