/*
 * Cuts a text by repeatedly taking the piece before the next separator and dropping both from the
 * front.
 */
#include "platform/text/split.h"

#include "platform/text/sjis.h"

namespace sjis {

std::vector<std::string_view> split(std::string_view text, std::string_view separators, EmptyPieces empty_pieces) {
  std::vector<std::string_view> pieces;
  while (true) {
    const size_t end = find_first_of(text, separators);
    const std::string_view piece = text.substr(0, end);
    // "a,,b" gives "a", "" and "b" with Keep, and "a" and "b" with Drop. With Keep, an empty text
    // gives one empty piece.
    if (!piece.empty() || empty_pieces == EmptyPieces::Keep) pieces.push_back(piece);
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

}  // namespace sjis
