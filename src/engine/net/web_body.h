#pragma once

#include <cstddef>
#include <vector>

#include "base/bytes.h"

namespace Engine {

/// An answer's body held in memory, and its share of the room that the bodies of all web requests have
/// together. It counts the room of every block that it holds, written or not: a block that the allocator
/// hands out again may be resident from end to end. A body whose length is not told grows in pieces, each a
/// small part of what it holds already, so that it never holds much more than its bytes; they are joined into
/// one run once it has all arrived. Used by one thread at a time.
class WebBody {
public:
    WebBody() = default;
    /// Gives its memory back on the calling thread, and its share with it.
    ~WebBody();
    WebBody(WebBody&& other) noexcept;
    WebBody& operator=(WebBody&& other) noexcept;

    std::size_t Size() const { return _size; }
    /// What it counts of the shared room.
    std::size_t Room() const { return _room; }

    /// Before the first bytes: takes room for that many at once, so that they never move. A `Base::IoError`
    /// when there is no such room.
    void Expect(std::size_t length);
    /// A `Base::IoError` when there is no room for them.
    void Append(Base::ByteView bytes);
    /// Takes these bytes as the whole body, in place of any it holds, or throws a `Base::IoError` when there
    /// is no room for them and leaves them.
    void Adopt(Base::Bytes& bytes);
    /// Makes its pieces one run of bytes. While they are copied, it holds them and the run: a `Base::IoError`
    /// when there is no room for that, which leaves it as it was.
    void Join();

    /// Empty unless it is one run of bytes, as after `Join`.
    const Base::Bytes& Joined() const;
    /// Moves the run out, which then no longer counts; empty unless it is one run.
    Base::Bytes TakeJoined();

    /// Leaves it empty, and its share free at once, and gives its memory back on a pool thread, as unmapping
    /// a large body takes milliseconds.
    void DropInPool();
    /// The same for bytes that no body counts.
    static void DropInPool(Base::Bytes bytes);

private:
    /// Makes its share that many bytes, or throws a `Base::IoError`.
    void Hold(std::size_t room);
    void AddPiece();
    void Release();

    std::vector<Base::Bytes> _pieces;
    std::size_t _size = 0;
    std::size_t _room = 0;
};

}  // namespace Engine
