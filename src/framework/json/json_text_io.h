#pragma once

#include <string_view>

#include "base/streams.h"
#include "base/text.h"

/// Where JSON text comes from and goes to. A character here is one byte of UTF-8: all that the syntax looks
/// at is ASCII, so the bytes of other characters pass through one by one. Closing a reader or a writer closes
/// its stream.
namespace Quorin::Json {

class IJsonStringFormatterReader {
public:
    virtual ~IJsonStringFormatterReader() = default;

    virtual std::int64_t Position() const = 0;
    virtual void SetPosition(std::int64_t position) = 0;
    /// False, and NUL, at the end.
    virtual bool ReadChar(char& character) = 0;
    virtual void Close() = 0;

    void MovePositionBy(int delta) { SetPosition(Position() + delta); }
    /// NUL at the end.
    char PeekChar();
};

class IJsonStringFormatterWriter {
public:
    virtual ~IJsonStringFormatterWriter() = default;

    virtual void Write(std::string_view text) = 0;
    virtual void Close() = 0;
};

/// The text must outlive the reader. A byte-order mark at its start is skipped.
class JsonStringFormatterStringReader final : public IJsonStringFormatterReader {
public:
    explicit JsonStringFormatterStringReader(std::string_view text)
        : _buffer(Base::WithoutByteOrderMark(text)) {}

    std::int64_t Position() const override { return _position; }
    void SetPosition(std::int64_t position) override { _position = position; }
    bool ReadChar(char& character) override;
    void Close() override { _buffer = {}; }

private:
    std::string_view _buffer;
    std::int64_t _position = 0;
};

/// The stream must be able to seek. A byte-order mark where the reader starts is skipped.
class JsonStringFormatterStreamReader final : public IJsonStringFormatterReader {
public:
    explicit JsonStringFormatterStreamReader(Base::Stream& stream);

    std::int64_t Position() const override { return _stream.Position(); }
    void SetPosition(std::int64_t position) override { _stream.SetPosition(position); }
    bool ReadChar(char& character) override;
    void Close() override { _stream.Close(); }

private:
    Base::Stream& _stream;
};

class JsonStringFormatterStreamWriter final : public IJsonStringFormatterWriter {
public:
    explicit JsonStringFormatterStreamWriter(Base::Stream& stream) : _stream(stream) {}

    void Write(std::string_view text) override { _stream.Write(text); }
    void Close() override { _stream.Close(); }

private:
    Base::Stream& _stream;
};

}  // namespace Quorin::Json
