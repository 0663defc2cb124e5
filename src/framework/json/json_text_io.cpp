#include "framework/json/json_text_io.h"

namespace Quorin::Json {

char IJsonStringFormatterReader::PeekChar() {
    char next = '\0';
    if (ReadChar(next)) {
        MovePositionBy(-1);
    }
    return next;
}

bool JsonStringFormatterStringReader::ReadChar(char& character) {
    const bool hasMore = static_cast<std::size_t>(_position) < _buffer.size();
    character = hasMore ? _buffer[_position++] : '\0';
    return hasMore;
}

bool JsonStringFormatterStreamReader::ReadChar(char& character) {
    const int byte = _stream.ReadByte();
    character = byte < 0 ? '\0' : static_cast<char>(byte);
    return byte >= 0;
}

}  // namespace Quorin::Json
