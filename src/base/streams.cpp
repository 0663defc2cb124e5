#include "base/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "base/disk_hooks.h"
#include "base/errors.h"
#include "base/io_failure.h"

namespace Base {

namespace {

using Detail::ThrowIoFailure;

constexpr std::size_t CHUNK_SIZE = 16 * 1024;
constexpr std::uint8_t MORE_LENGTH_FOLLOWS = 0x80;
constexpr int LENGTH_BITS_PER_BYTE = 7;
constexpr int MAX_LENGTH_BYTES = 5;

[[noreturn]] void RefuseSeeking() {
    throw NotSupportedError("The stream has no position and no length.");
}

template <class Unsigned>
Unsigned ReadLittleEndian(Stream& stream) {
    std::array<std::uint8_t, sizeof(Unsigned)> bytes;
    stream.ReadExactly(bytes);
    Unsigned value = 0;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        value |= static_cast<Unsigned>(bytes[index]) << 8 * index;
    }
    return value;
}

template <class Unsigned>
void WriteLittleEndian(Stream& stream, Unsigned value) {
    std::array<std::uint8_t, sizeof(Unsigned)> bytes;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        bytes[index] = static_cast<std::uint8_t>(value >> 8 * index);
    }
    stream.Write(bytes);
}

/// A signal that comes while stdio waits interrupts it, which is no failure.
bool FlushRetrying(std::FILE* file) {
    while (std::fflush(file) != 0) {
        if (errno != EINTR) {
            return false;
        }
        std::clearerr(file);
    }
    return true;
}

/// Devices and pipes cannot be synced, which is no failure.
bool FlushToDisk(std::FILE* file, const std::string& path) {
    return FlushRetrying(file) &&
           (Detail::Sync(fileno(file), path, Files::Change::Synced) == 0 || errno == EINVAL);
}

/// Opens without waiting, as opening a pipe would wait for a writer, and reads only regular files: a pipe, a
/// socket or a device in a file's place is an `IoError`, not a wait for ever.
std::FILE* Open(const std::string& path, FileMode mode) {
    const int flags = mode == FileMode::Read     ? O_RDONLY
                      : mode == FileMode::Create ? O_WRONLY | O_CREAT | O_TRUNC
                                                 : O_WRONLY | O_CREAT | O_APPEND;
    int file = -1;
    do {
        file = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    } while (file < 0 && errno == EINTR);
    if (file < 0) {
        ThrowIoFailure("open", path);
    }
    struct stat status {};
    const bool isRegular = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    if (mode == FileMode::Read && !isRegular) {
        close(file);
        throw IoError(path + " is not a regular file.");
    }
    fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = fdopen(file, mode == FileMode::Read ? "rb" : mode == FileMode::Create ? "wb" : "ab");
    if (!stream) {
        const int error = errno;
        close(file);
        ThrowIoFailure("open", path, error);
    }
    return stream;
}

}  // namespace

std::size_t Stream::Read(std::span<std::uint8_t>) {
    throw NotSupportedError("The stream cannot be read.");
}

void Stream::Write(ByteView) {
    throw NotSupportedError("The stream cannot be written.");
}

std::int64_t Stream::Length() const {
    RefuseSeeking();
}

std::int64_t Stream::Position() const {
    RefuseSeeking();
}

void Stream::SetPosition(std::int64_t) {
    RefuseSeeking();
}

int Stream::ReadByte() {
    std::uint8_t byte = 0;
    return Read({&byte, 1}) == 1 ? byte : -1;
}

void Stream::WriteByte(std::uint8_t byte) {
    Write({&byte, 1});
}

void Stream::ReadExactly(std::span<std::uint8_t> buffer) {
    while (!buffer.empty()) {
        const std::size_t count = Read(buffer);
        if (count == 0) {
            throw EndOfStreamError();
        }
        buffer = buffer.subspan(count);
    }
}

Bytes Stream::ReadToEnd() {
    Bytes bytes;
    std::array<std::uint8_t, CHUNK_SIZE> chunk;
    while (const std::size_t count = Read(chunk)) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
    }
    return bytes;
}

void Stream::CopyTo(Stream& destination) {
    destination.Write(ReadToEnd());
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
    RequireOpen();
    if (_position >= _contents.size()) {
        return 0;
    }
    const std::size_t count = std::min(buffer.size(), _contents.size() - _position);
    std::copy_n(_contents.data() + _position, count, buffer.data());
    _position += count;
    return count;
}

void MemoryStream::Write(ByteView bytes) {
    RequireOpen();
    _contents.resize(std::max(_contents.size(), _position + bytes.size()));
    std::copy_n(bytes.data(), bytes.size(), _contents.data() + _position);
    _position += bytes.size();
}

void MemoryStream::SetPosition(std::int64_t position) {
    RequireOpen();
    if (position < 0) {
        throw ArgumentOutOfRangeError("position");
    }
    _position = position;
}

void MemoryStream::RequireOpen() const {
    if (_isClosed) {
        throw ObjectDisposedError("MemoryStream");
    }
}

FileStream::FileStream(std::string path, FileMode mode) : _path(std::move(path)), _mode(mode) {
    Detail::PassDiskHooks(mode == FileMode::Read ? Files::Step::Read : Files::Step::Write, _path);
    if (mode != FileMode::Read) {
        Detail::TouchDiskHooks(_path);
    }
    _file = Open(_path, mode);
    if (mode != FileMode::Read) {
        Detail::NoteDiskHooks(Files::Change::Opened, _path);
    }
}

FileStream::~FileStream() {
    if (_file) {
        std::fclose(_file);
    }
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    if (_mode != FileMode::Read) {
        return Stream::Read(buffer);
    }
    std::size_t count = 0;
    while (count < buffer.size()) {
        count += std::fread(buffer.data() + count, 1, buffer.size() - count, OpenFile());
        if (!std::ferror(_file)) {
            break;
        }
        if (errno != EINTR) {
            ThrowIoFailure("read", _path);
        }
        std::clearerr(_file);
    }
    return count;
}

void FileStream::Write(ByteView bytes) {
    if (_mode == FileMode::Read) {
        Stream::Write(bytes);
        return;
    }
    Detail::PassDiskHooks(Files::Step::Write, _path);
    for (std::size_t written = 0; written < bytes.size();) {
        written += std::fwrite(bytes.data() + written, 1, bytes.size() - written, OpenFile());
        if (written < bytes.size()) {
            if (errno != EINTR) {
                ThrowIoFailure("write", _path);
            }
            std::clearerr(_file);
        }
    }
}

void FileStream::Flush() {
    if (!FlushRetrying(OpenFile())) {
        ThrowIoFailure("write", _path);
    }
}

void FileStream::Close() {
    if (_file && _mode != FileMode::Read) {
        Detail::PassDiskHooks(Files::Step::Sync, _path);
    }
    std::FILE* file = std::exchange(_file, nullptr);
    if (!file) {
        return;
    }
    const int flushError = _mode == FileMode::Read || FlushToDisk(file, _path) ? 0 : errno;
    // The file is closed even when a signal interrupts the close, so that is no failure, and no reason to
    // close it again.
    if ((std::fclose(file) != 0 && errno != EINTR) || flushError != 0) {
        ThrowIoFailure("write", _path, flushError != 0 ? flushError : errno);
    }
}

std::int64_t FileStream::Length() const {
    struct stat status {};
    if (std::fflush(OpenFile()) != 0 || fstat(fileno(_file), &status) != 0) {
        ThrowIoFailure("measure", _path);
    }
    return status.st_size;
}

std::int64_t FileStream::Position() const {
    return ftello(OpenFile());
}

void FileStream::SetPosition(std::int64_t position) {
    if (fseeko(OpenFile(), position, SEEK_SET) != 0) {
        ThrowIoFailure("seek in", _path);
    }
}

std::FILE* FileStream::OpenFile() const {
    if (!_file) {
        throw ObjectDisposedError(_path);
    }
    return _file;
}

std::uint8_t BinaryReader::ReadByte() {
    return ReadLittleEndian<std::uint8_t>(_stream);
}

std::uint16_t BinaryReader::ReadUInt16() {
    return ReadLittleEndian<std::uint16_t>(_stream);
}

std::uint32_t BinaryReader::ReadUInt32() {
    return ReadLittleEndian<std::uint32_t>(_stream);
}

std::uint64_t BinaryReader::ReadUInt64() {
    return ReadLittleEndian<std::uint64_t>(_stream);
}

float BinaryReader::ReadFloat() {
    return std::bit_cast<float>(ReadUInt32());
}

double BinaryReader::ReadDouble() {
    return std::bit_cast<double>(ReadUInt64());
}

Bytes BinaryReader::ReadBytes(std::size_t count) {
    Bytes bytes;
    while (bytes.size() < count) {
        const std::size_t filled = bytes.size();
        bytes.resize(filled + std::min(CHUNK_SIZE, count - filled));
        _stream.ReadExactly(std::span(bytes).subspan(filled));
    }
    return bytes;
}

std::string BinaryReader::ReadString() {
    std::uint64_t length = 0;
    for (int index = 0; index < MAX_LENGTH_BYTES; ++index) {
        const std::uint64_t byte = ReadByte();
        length |= byte % MORE_LENGTH_FOLLOWS << LENGTH_BITS_PER_BYTE * index;
        if (byte < MORE_LENGTH_FOLLOWS) {
            return TextOf(ReadBytes(length));
        }
    }
    throw FormatError("The length of a text has too many bytes.");
}

void BinaryWriter::WriteUInt16(std::uint16_t value) {
    WriteLittleEndian(_stream, value);
}

void BinaryWriter::WriteUInt32(std::uint32_t value) {
    WriteLittleEndian(_stream, value);
}

void BinaryWriter::WriteUInt64(std::uint64_t value) {
    WriteLittleEndian(_stream, value);
}

void BinaryWriter::WriteFloat(float value) {
    WriteUInt32(std::bit_cast<std::uint32_t>(value));
}

void BinaryWriter::WriteDouble(double value) {
    WriteUInt64(std::bit_cast<std::uint64_t>(value));
}

void BinaryWriter::WriteString(std::string_view text) {
    std::size_t length = text.size();
    for (; length >= MORE_LENGTH_FOLLOWS; length >>= LENGTH_BITS_PER_BYTE) {
        WriteByte(static_cast<std::uint8_t>(length | MORE_LENGTH_FOLLOWS));
    }
    WriteByte(static_cast<std::uint8_t>(length));
    WriteBytes(text);
}

}  // namespace Base
