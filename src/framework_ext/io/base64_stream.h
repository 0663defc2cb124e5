#pragma once

#include <array>
#include <optional>

#include "base/streams.h"
#include "framework/disposable.h"

/// Base64 over a stream: the standard alphabet, padded, without line breaks. A base stream must outlive its
/// coder.
namespace Modules::Quorin::Io::Base64 {

namespace Base64CharSet {

constexpr std::string_view EncodeLookup = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t PadCharacter = '=';
constexpr std::uint8_t MaxSize = 64;

/// `MaxSize` or more for a byte outside the alphabet.
inline constexpr std::array<std::uint8_t, 256> DecodeLookup = [] {
    constexpr std::uint8_t INVALID = 66;
    std::array<std::uint8_t, 256> values{};
    values.fill(INVALID);
    for (std::uint8_t value = 0; value < MaxSize; ++value) {
        values[static_cast<std::uint8_t>(EncodeLookup[value])] = value;
    }
    return values;
}();

}  // namespace Base64CharSet

class Base64Writer final : public IDisposable {
public:
    explicit Base64Writer(Base::Stream& output, bool autoDisposeBaseStream = false)
        : BaseStream(output), AutoDisposeBaseStream(autoDisposeBaseStream) {}

    void Write(std::uint8_t byte);
    void Write(Base::ByteView bytes);

    /// Writes an unfinished group with padding and steps back over it, so that further bytes replace it. That
    /// takes a base stream that can seek.
    void Flush();
    /// Flushes; the destructor does not.
    void Dispose() override;

    Base::Stream& BaseStream;
    const bool AutoDisposeBaseStream;

private:
    void WriteGroup();

    std::uint32_t _group = 0;
    int _byteCount = 0;
    bool _isFlushed = true;
    bool _isDisposed = false;
};

/// Padded groups may be followed by others. Any other character, white space included, is a format error, as
/// is a group that holds no whole byte; input that stops inside a group is an end-of-stream error.
class Base64Reader final : public IDisposable {
public:
    explicit Base64Reader(Base::Stream& input, bool autoDisposeBaseStream = false)
        : BaseStream(input), AutoDisposeBaseStream(autoDisposeBaseStream) {}

    /// -1 at the end.
    int ReadByte();
    /// Falls short of the buffer only at the end.
    std::size_t Read(std::span<std::uint8_t> buffer);
    void Dispose() override;

    Base::Stream& BaseStream;
    const bool AutoDisposeBaseStream;

private:
    bool ReadGroup();

    std::uint32_t _bits = 0;
    int _bitCount = 0;
    bool _isDisposed = false;
};

enum class Base64StreamMode { Encode, Decode };

/// Encodes what is written to it, or decodes what is read from it. Closing it leaves the base stream open.
class Base64Stream final : public Base::Stream {
public:
    Base64Stream(Base::Stream& baseStream, Base64StreamMode mode);

    bool CanRead() const override { return !_isClosed && _reader && _baseStream.CanRead(); }
    bool CanWrite() const override { return !_isClosed && _writer && _baseStream.CanWrite(); }

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(Base::ByteView bytes) override;
    void Flush() override;
    void Close() override;

private:
    void Require(bool fitsMode) const;

    Base::Stream& _baseStream;
    std::optional<Base64Reader> _reader;
    std::optional<Base64Writer> _writer;
    bool _isClosed = false;
};

}  // namespace Modules::Quorin::Io::Base64
