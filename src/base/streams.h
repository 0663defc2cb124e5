#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace Base {

/// A sequence of bytes. What a stream cannot do is a `NotSupportedError`, and using a closed one an
/// `ObjectDisposedError`. A destructor reports nothing: whoever writes calls `Close`.
class Stream {
public:
    virtual ~Stream() = default;

    virtual bool CanRead() const { return false; }
    virtual bool CanWrite() const { return false; }
    virtual bool CanSeek() const { return false; }

    /// Gives how many bytes it read, which is 0 only at the end.
    virtual std::size_t Read(std::span<std::uint8_t> buffer);
    virtual void Write(ByteView bytes);
    virtual void Flush() {}
    /// Flushes, and throws when that fails; the stream is closed either way. Closing twice is harmless.
    virtual void Close() {}

    virtual std::int64_t Length() const;
    virtual std::int64_t Position() const;
    virtual void SetPosition(std::int64_t position);

    /// -1 at the end.
    int ReadByte();
    void WriteByte(std::uint8_t byte);
    /// Fills the buffer or throws `EndOfStreamError`.
    void ReadExactly(std::span<std::uint8_t> buffer);
    Bytes ReadToEnd();
    void CopyTo(Stream& destination);
};

class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    /// Positioned at the start.
    explicit MemoryStream(Bytes contents) : _contents(std::move(contents)) {}

    /// All the bytes, also after closing.
    const Bytes& Contents() const { return _contents; }
    bool IsClosed() const { return _isClosed; }

    bool CanRead() const override { return !_isClosed; }
    bool CanWrite() const override { return !_isClosed; }
    bool CanSeek() const override { return !_isClosed; }
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(ByteView bytes) override;
    void Close() override { _isClosed = true; }
    std::int64_t Length() const override { return static_cast<std::int64_t>(_contents.size()); }
    std::int64_t Position() const override { return static_cast<std::int64_t>(_position); }
    void SetPosition(std::int64_t position) override;

private:
    void RequireOpen() const;

    Bytes _contents;
    std::size_t _position = 0;
    bool _isClosed = false;
};

enum class FileMode {
    Read,
    /// Empties or creates the file. Saved data goes through `Files::WriteAtomically` instead.
    Create,
    Append,
};

/// Closing a written file syncs it to the disk. Failures are `IoError`s that name the path. A written file
/// gathers small writes in memory and hands them to the system itself, going on where a signal cut a write
/// short, so that every byte written reaches the file or the write fails: stdio would drop what its buffer
/// held and count it as written. After a failed write, the stream writes nothing more and `Close` throws.
class FileStream : public Stream {
public:
    FileStream(std::string path, FileMode mode);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() override;

    bool CanRead() const override { return _file != nullptr; }
    bool CanWrite() const override { return _descriptor >= 0; }
    bool CanSeek() const override { return _file != nullptr || _descriptor >= 0; }
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(ByteView bytes) override;
    void Flush() override;
    void Close() override;
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;

private:
    std::FILE* OpenFile() const;
    int OpenDescriptor() const;
    /// Hands the bytes to the system, and remembers a failure for the rest of the stream's life.
    void WriteOut(ByteView bytes);

    std::string _path;
    FileMode _mode;
    /// Only a file that is read has a stdio stream, and only one that is written a descriptor of its own.
    std::FILE* _file = nullptr;
    int _descriptor = -1;
    Bytes _gathered;
    /// The `errno` of the write that failed, after which nothing more is written.
    int _failure = 0;
};

/// Reads little-endian values from a stream that outlives it. Running out is an `EndOfStreamError`.
class BinaryReader {
public:
    explicit BinaryReader(Stream& stream) : _stream(stream) {}

    Stream& BaseStream() const { return _stream; }

    bool ReadBool() { return ReadByte() != 0; }
    std::uint8_t ReadByte();
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadUInt16()); }
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadUInt64()); }
    std::uint64_t ReadUInt64();
    float ReadFloat();
    double ReadDouble();
    /// A false count runs into the end of the stream before it can exhaust the memory.
    Bytes ReadBytes(std::size_t count);
    /// As `BinaryWriter::WriteString` wrote it.
    std::string ReadString();

private:
    Stream& _stream;
};

/// Writes little-endian values to a stream that outlives it.
class BinaryWriter {
public:
    explicit BinaryWriter(Stream& stream) : _stream(stream) {}

    Stream& BaseStream() const { return _stream; }

    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(std::uint8_t value) { _stream.WriteByte(value); }
    void WriteInt16(std::int16_t value) { WriteUInt16(static_cast<std::uint16_t>(value)); }
    void WriteUInt16(std::uint16_t value);
    void WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }
    void WriteUInt32(std::uint32_t value);
    void WriteInt64(std::int64_t value) { WriteUInt64(static_cast<std::uint64_t>(value)); }
    void WriteUInt64(std::uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteBytes(ByteView bytes) { _stream.Write(bytes); }
    /// The byte count in groups of 7 bits, lowest first and with the top bit for "more", then the UTF-8.
    void WriteString(std::string_view text);

private:
    Stream& _stream;
};

}  // namespace Base
