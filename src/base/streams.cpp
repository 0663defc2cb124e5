/*
 * Implements byte streams and the binary reader and writer on top of them. The base `Stream`
 * refuses to read, write or seek, and builds its helpers on `Read` and `Write`, so a derived
 * stream overrides just what it supports. `FileStream` reads through stdio but writes through a
 * bare descriptor with a buffer of its own, which must be handed over before the offset moves or
 * the file closes. Its first write failure is kept, stops further bytes from reaching the file,
 * and is thrown again by `Close`. Numbers are little-endian, and a text follows its length in
 * bytes, packed seven bits to a byte.
 */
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
// The top bit of a length byte. As a divisor it also strips that bit, since the remainder by 0x80
// is the low seven bits.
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
        // The first byte is the lowest: 0x34 then 0x12 gives 0x34 | 0x12 << 8 = 0x1234, whatever
        // the machine's own byte order.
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

/// What a written file gathers before it is handed to the system: a save takes a few calls, and a file
/// written a few bytes at a time no more than the stdio stream that it replaces.
constexpr std::size_t GATHERED_BYTES = 64 * 1024;

/// Writes every byte, going on after a signal interrupts the call or a call writes only some of them. Gives
/// 0, or the `errno` of the failure.
int WriteAll(int file, ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(file, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) {
            return errno;
        }
        if (count == 0) {
            // No file takes nothing for ever without saying why.
            return EIO;
        }
        // An interrupted call gave -1, which counts as 0 here, so the same bytes are tried again.
        // After 10 of 30 bytes, the last 20 remain.
        bytes = bytes.subspan(static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    }
    return 0;
}

/// Opens without waiting, as opening a pipe would wait for a writer, and reads only regular files: a pipe, a
/// socket or a device in a file's place is an `IoError`, not a wait for ever.
int OpenDescriptor(const std::string& path, FileMode mode) {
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
    // A failed `fstat` counts as not regular, so reading is refused then too.
    const bool isRegular = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    if (mode == FileMode::Read && !isRegular) {
        close(file);
        throw IoError(path + " is not a regular file.");
    }
    // Waiting is turned back on once the file is open. Otherwise a full pipe would make `write`
    // fail with `EAGAIN`, which `WriteAll` reports as a failure.
    fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    if (mode == FileMode::Append && isRegular) {
        // So that the position is the end, where the first write goes.
        lseek(file, 0, SEEK_END);
    }
    return file;
}

std::FILE* OpenForReading(const std::string& path) {
    const int file = OpenDescriptor(path, FileMode::Read);
    std::FILE* stream = fdopen(file, "rb");
    if (!stream) {
        // Kept before `close`, which may change `errno`. Once `fdopen` succeeds, the descriptor
        // belongs to the stdio stream and `fclose` closes it.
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

// Gives 0 to 255, or -1 at the end, which no byte can be mistaken for.
int Stream::ReadByte() {
    std::uint8_t byte = 0;
    return Read({&byte, 1}) == 1 ? byte : -1;
}

void Stream::WriteByte(std::uint8_t byte) {
    Write({&byte, 1});
}

// `Read` may give fewer bytes than asked, so it is called until the buffer is full. When the
// stream ends too early, the bytes before the end have been consumed and are in the buffer.
void Stream::ReadExactly(std::span<std::uint8_t> buffer) {
    while (!buffer.empty()) {
        const std::size_t count = Read(buffer);
        if (count == 0) {
            throw EndOfStreamError();
        }
        buffer = buffer.subspan(count);
    }
}

// Begins at the present position, and takes a `Read` of 0 bytes for the end.
Bytes Stream::ReadToEnd() {
    Bytes bytes;
    std::array<std::uint8_t, CHUNK_SIZE> chunk;
    while (const std::size_t count = Read(chunk)) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
    }
    return bytes;
}

// The rest of this stream is held in memory and written in one call, so an error in reading leaves
// the destination untouched.
void Stream::CopyTo(Stream& destination) {
    destination.Write(ReadToEnd());
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
    RequireOpen();
    // The position may lie past the end after `SetPosition`. This test must come first, as the
    // unsigned subtraction below would wrap round.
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
    // Overwrites from the position and grows only as needed. With 4 bytes held and the position at
    // 6, writing 3 makes 9 bytes, and the gap at 4 and 5 is filled with zeros.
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
    if (mode == FileMode::Read) {
        _file = OpenForReading(_path);
        return;
    }
    Detail::TouchDiskHooks(_path);
    // Qualified, since inside the class the plain name finds the member function, which takes no
    // arguments.
    _descriptor = Base::OpenDescriptor(_path, mode);
    Detail::NoteDiskHooks(Files::Change::Opened, _path);
}

FileStream::~FileStream() {
    if (_file) {
        std::fclose(_file);
    }
    if (_descriptor >= 0) {
        // What was gathered is written, as a stdio stream would, but nothing is said of a failure.
        if (_failure == 0) {
            WriteAll(_descriptor, _gathered);
        }
        close(_descriptor);
    }
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    if (_mode != FileMode::Read) {
        return Stream::Read(buffer);
    }
    std::size_t count = 0;
    while (count < buffer.size()) {
        count += std::fread(buffer.data() + count, 1, buffer.size() - count, OpenFile());
        // Without an error, a short count means the end of the file, and the caller gets what
        // there was.
        if (!std::ferror(_file)) {
            break;
        }
        if (errno != EINTR) {
            ThrowIoFailure("read", _path);
        }
        // The error mark stays set until it is cleared, and would make the next round look failed
        // as well. What was read before the signal is kept in `count`.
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
    // Called for its check alone, so that writing to a closed stream throws at once and not at
    // some later flush.
    OpenDescriptor();
    // With 60 KiB gathered, another 10 KiB would pass the limit of 64, so the 60 are written first
    // and the 10 gathered.
    if (_gathered.size() + bytes.size() > GATHERED_BYTES) {
        Flush();
    }
    // Nothing is gathered at this point: had there been even one byte, the sum would have passed
    // the limit and been flushed. So a large block can go straight out without overtaking earlier
    // bytes.
    if (bytes.size() >= GATHERED_BYTES) {
        WriteOut(bytes);
    } else {
        _gathered.insert(_gathered.end(), bytes.begin(), bytes.end());
    }
}

// Hands the gathered bytes to the system, but does not sync them to the disk as `Close` does. When
// reading, it only checks that the stream is open.
void FileStream::Flush() {
    if (_mode == FileMode::Read) {
        OpenFile();
        return;
    }
    OpenDescriptor();
    // Emptied before the write, so that bytes of a failed write, some of which may have reached
    // the file, are not written a second time.
    const Bytes gathered = std::exchange(_gathered, {});
    WriteOut(gathered);
}

// A second call does nothing. Unlike the destructor, it syncs the file and throws what went wrong.
void FileStream::Close() {
    if (_mode == FileMode::Read) {
        if (std::FILE* file = std::exchange(_file, nullptr)) {
            std::fclose(file);
        }
        return;
    }
    if (_descriptor < 0) {
        return;
    }
    Detail::PassDiskHooks(Files::Step::Sync, _path);
    // Given up before anything below can throw, so that the destructor does not close the same
    // number again, which may by then belong to another file.
    const int descriptor = std::exchange(_descriptor, -1);
    // After an earlier failure nothing more is written, and that failure is the one thrown. Later
    // steps set `error` only while it is still 0.
    int error = _failure != 0 ? _failure : WriteAll(descriptor, std::exchange(_gathered, {}));
    // Devices and pipes cannot be synced, which is no failure.
    if (error == 0 && Detail::Sync(descriptor, _path, Files::Change::Synced) != 0 && errno != EINVAL) {
        error = errno;
    }
    // The file is closed even when a signal interrupts the close, so that is no failure, and no reason to
    // close it again.
    if (close(descriptor) != 0 && errno != EINTR && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ThrowIoFailure("write", _path, error);
    }
}

// When writing, the larger of the size on disk and the position: with 10 bytes on disk, the offset
// at 8 and 5 gathered, the length is 13.
std::int64_t FileStream::Length() const {
    struct stat status {};
    if (fstat(_mode == FileMode::Read ? fileno(OpenFile()) : OpenDescriptor(), &status) != 0) {
        ThrowIoFailure("measure", _path);
    }
    // What is gathered is part of the file, written or not.
    return _mode == FileMode::Read ? status.st_size : std::max<std::int64_t>(status.st_size, Position());
}

std::int64_t FileStream::Position() const {
    if (_mode == FileMode::Read) {
        return ftello(OpenFile());
    }
    const off_t position = lseek(OpenDescriptor(), 0, SEEK_CUR);
    // The system's offset does not count the gathered bytes, so they are added. A pipe has no
    // offset, and its negative result is returned as it is.
    return position < 0 ? position : position + static_cast<std::int64_t>(_gathered.size());
}

void FileStream::SetPosition(std::int64_t position) {
    if (_mode == FileMode::Read) {
        if (fseeko(OpenFile(), position, SEEK_SET) != 0) {
            ThrowIoFailure("seek in", _path);
        }
        return;
    }
    // The gathered bytes belong at the old offset and would land at the new one if they were
    // written after the seek.
    Flush();
    if (lseek(OpenDescriptor(), position, SEEK_SET) < 0) {
        ThrowIoFailure("seek in", _path);
    }
}

std::FILE* FileStream::OpenFile() const {
    if (!_file) {
        throw ObjectDisposedError(_path);
    }
    return _file;
}

int FileStream::OpenDescriptor() const {
    if (_descriptor < 0) {
        throw ObjectDisposedError(_path);
    }
    return _descriptor;
}

// Once a write has failed, each later call throws the same error without writing, so no later
// bytes follow a gap in the file.
void FileStream::WriteOut(ByteView bytes) {
    if (_failure == 0) {
        _failure = WriteAll(_descriptor, bytes);
    }
    if (_failure != 0) {
        ThrowIoFailure("write", _path, _failure);
    }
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
    // The bits are taken over unchanged, so every value, infinities and negative zero included, is
    // the one that was written.
    return std::bit_cast<float>(ReadUInt32());
}

double BinaryReader::ReadDouble() {
    return std::bit_cast<double>(ReadUInt64());
}

Bytes BinaryReader::ReadBytes(std::size_t count) {
    Bytes bytes;
    while (bytes.size() < count) {
        const std::size_t filled = bytes.size();
        // Grows by a chunk at a time, so that a huge count over a short stream meets the end early
        // instead of claiming all that memory first.
        bytes.resize(filled + std::min(CHUNK_SIZE, count - filled));
        _stream.ReadExactly(std::span(bytes).subspan(filled));
    }
    return bytes;
}

std::string BinaryReader::ReadString() {
    // Wider than 32 bits, as five bytes of seven bits make up to 35.
    std::uint64_t length = 0;
    for (int index = 0; index < MAX_LENGTH_BYTES; ++index) {
        const std::uint64_t byte = ReadByte();
        // The lowest seven bits come first. For 172 and 2: 172 % 128 = 44, and 2 << 7 = 256,
        // together 300.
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

// The length counts bytes, not characters. One below 128 takes a single byte, and an empty text is
// just a 0.
void BinaryWriter::WriteString(std::string_view text) {
    std::size_t length = text.size();
    for (; length >= MORE_LENGTH_FOLLOWS; length >>= LENGTH_BITS_PER_BYTE) {
        // The cast keeps the low eight bits, of which the top one is set as the mark. A length of
        // 300 gives 172, then 300 >> 7 = 2 ends the loop and is written without the mark.
        WriteByte(static_cast<std::uint8_t>(length | MORE_LENGTH_FOLLOWS));
    }
    WriteByte(static_cast<std::uint8_t>(length));
    WriteBytes(text);
}

}  // namespace Base
