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

JsonStringFormatterStreamReader::JsonStringFormatterStreamReader(Base::Stream& stream) : _stream(stream) {
    const std::int64_t start = _stream.Position();
    for (const char expected : Base::BYTE_ORDER_MARK) {
        if (_stream.ReadByte() != static_cast<unsigned char>(expected)) {
            _stream.SetPosition(start);
            return;
        }
    }
}

bool JsonStringFormatterStreamReader::ReadChar(char& character) {
    const int byte = _stream.ReadByte();
    character = byte < 0 ? '\0' : static_cast<char>(byte);
    return byte >= 0;
}

}  // namespace Quorin::Json
