#include "framework_ext/io/base64_stream.h"

#include <utility>

#include "base/errors.h"

namespace Modules::Quorin::Io::Base64 {

namespace {

constexpr int GROUP_BYTES = 3;
constexpr int GROUP_CHARACTERS = 4;
constexpr int BYTE_BITS = 8;
constexpr int CHARACTER_BITS = 6;

constexpr const char* STREAM_NAME = "Base64Stream";
constexpr const char* INVALID_CHARACTER = "Non-valid character in base64";

}  // namespace

void Base64Writer::Write(std::uint8_t byte) {
    _isFlushed = false;
    ++_byteCount;
    _group |= std::uint32_t{byte} << (GROUP_BYTES - _byteCount) * BYTE_BITS;
    if (_byteCount == GROUP_BYTES) {
        Flush();
    }
}

void Base64Writer::Write(Base::ByteView bytes) {
    for (const std::uint8_t byte : bytes) {
        Write(byte);
    }
}

void Base64Writer::Flush() {
    if (_isFlushed) {
        return;
    }
    if (_byteCount == GROUP_BYTES) {
        WriteGroup();
    } else {
        const std::int64_t groupStart = BaseStream.Position();
        WriteGroup();
        BaseStream.SetPosition(groupStart);
    }
    _isFlushed = true;
}

void Base64Writer::WriteGroup() {
    std::array<std::uint8_t, GROUP_CHARACTERS> characters{};
    for (int i = 0; i < GROUP_CHARACTERS; ++i) {
        const std::uint32_t value =
            (_group >> (GROUP_CHARACTERS - 1 - i) * CHARACTER_BITS) % Base64CharSet::MaxSize;
        characters[i] = i <= _byteCount ? Base64CharSet::EncodeLookup[value] : Base64CharSet::PadCharacter;
    }
    // Closed before the write, which may throw: a group never takes a fourth byte.
    if (_byteCount == GROUP_BYTES) {
        _group = 0;
        _byteCount = 0;
        _isFlushed = true;
    }
    BaseStream.Write(characters);
}

void Base64Writer::Dispose() {
    if (std::exchange(_isDisposed, true)) {
        return;
    }
    Flush();
    if (AutoDisposeBaseStream) {
        BaseStream.Close();
    }
}

int Base64Reader::ReadByte() {
    if (_bitCount < BYTE_BITS && !ReadGroup()) {
        return -1;
    }
    _bitCount -= BYTE_BITS;
    return static_cast<std::uint8_t>(_bits >> _bitCount);
}

std::size_t Base64Reader::Read(std::span<std::uint8_t> buffer) {
    std::size_t count = 0;
    for (; count < buffer.size(); ++count) {
        const int byte = ReadByte();
        if (byte < 0) {
            break;
        }
        buffer[count] = static_cast<std::uint8_t>(byte);
    }
    return count;
}

bool Base64Reader::ReadGroup() {
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (int i = 0; i < GROUP_CHARACTERS; ++i) {
        const int character = BaseStream.ReadByte();
        if (character < 0 && i == 0) {
            return false;
        }
        if (character < 0) {
            throw Base::EndOfStreamError("Unexpected end of stream.");
        }
        if (character == Base64CharSet::PadCharacter) {
            continue;
        }
        const std::uint8_t value = Base64CharSet::DecodeLookup[character];
        if (value >= Base64CharSet::MaxSize) {
            throw Base::FormatError(INVALID_CHARACTER);
        }
        bits = bits << CHARACTER_BITS | value;
        bitCount += CHARACTER_BITS;
    }
    if (bitCount < BYTE_BITS) {
        throw Base::FormatError(INVALID_CHARACTER);
    }
    // Replaces the spare bits that a padded group leaves.
    _bits = bits;
    _bitCount = bitCount;
    return true;
}

void Base64Reader::Dispose() {
    if (!std::exchange(_isDisposed, true) && AutoDisposeBaseStream) {
        BaseStream.Close();
    }
}

Base64Stream::Base64Stream(Base::Stream& baseStream, Base64StreamMode mode) : _baseStream(baseStream) {
    if (mode == Base64StreamMode::Encode) {
        _writer.emplace(baseStream);
    } else if (mode == Base64StreamMode::Decode) {
        _reader.emplace(baseStream);
    } else {
        throw Base::NotImplementedError();
    }
}

std::size_t Base64Stream::Read(std::span<std::uint8_t> buffer) {
    Require(_reader.has_value());
    return _reader->Read(buffer);
}

void Base64Stream::Write(Base::ByteView bytes) {
    Require(_writer.has_value());
    _writer->Write(bytes);
}

void Base64Stream::Flush() {
    if (_writer) {
        _writer->Flush();
        _baseStream.Flush();
    }
}

void Base64Stream::Close() {
    _isClosed = true;
    if (_writer) {
        _writer->Dispose();
    } else {
        _reader->Dispose();
    }
}

void Base64Stream::Require(bool fitsMode) const {
    if (_isClosed) {
        throw Base::ObjectDisposedError(STREAM_NAME);
    }
    if (!fitsMode) {
        throw Base::NotSupportedError(STREAM_NAME);
    }
}

}  // namespace Modules::Quorin::Io::Base64
