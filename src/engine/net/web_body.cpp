#include "engine/net/web_body.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

#include "base/errors.h"
#include "base/task.h"
#include "engine/net/web_request.h"

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Engine {

namespace {

/// The first piece of a body of unknown length, so that small ones take one piece.
constexpr std::size_t FIRST_ROOM = 64 << 10;
/// Each later piece is this part of what the body holds already: the room that it leaves unwritten stays
/// small, and a large body needs few pieces.
constexpr std::size_t SHARE_OF_HELD = 16;

/// What the bodies of all requests hold in memory, together.
std::atomic<std::size_t> heldInMemory = 0;

/// Changes one body's share of the room for bodies in memory, and says whether there was room for that.
bool Reclaim(std::size_t& claimed, std::size_t wanted) {
    std::size_t held = heldInMemory.load();
    do {
        if (wanted > claimed && held + (wanted - claimed) > WebRequest::MOST_HELD_IN_MEMORY) {
            return false;
        }
    } while (!heldInMemory.compare_exchange_weak(held, held - claimed + wanted));
    claimed = wanted;
    return true;
}

/// Frees a block of a body, and first gives its pages back to the system. The allocator keeps a block that it
/// has not mapped of its own, resident, for later blocks, and after a large body that is most of what it
/// held; a trim would reach those pages, but holds the lock of every heap meanwhile, the main thread's too.
void Free(Base::Bytes& block) {
#ifdef __linux__
    static const auto PAGE = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block.data());
    // Only whole pages inside the block: the allocator keeps its own records at either end.
    const std::uintptr_t first = (start + PAGE - 1) & ~(PAGE - 1),
                         end = (start + block.capacity()) & ~(PAGE - 1);
    if (end > first) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
#endif
    Base::Bytes().swap(block);
}

void Free(std::vector<Base::Bytes>& pieces) {
    for (Base::Bytes& piece : pieces) {
        Free(piece);
    }
    std::vector<Base::Bytes>().swap(pieces);
}

std::string CountOf(std::size_t count) {
    return std::to_string(count) + " bytes";
}

}  // namespace

WebBody::~WebBody() {
    Release();
}

WebBody::WebBody(WebBody&& other) noexcept
    : _pieces(std::exchange(other._pieces, {})),
      _size(std::exchange(other._size, 0)),
      _room(std::exchange(other._room, 0)) {}

WebBody& WebBody::operator=(WebBody&& other) noexcept {
    if (this != &other) {
        Release();
        _pieces = std::exchange(other._pieces, {});
        _size = std::exchange(other._size, 0);
        _room = std::exchange(other._room, 0);
    }
    return *this;
}

void WebBody::Expect(std::size_t length) {
    if (!_pieces.empty() || length == 0) {
        return;
    }
    // Counted whole at once, so that a body that cannot fit fails before it arrives.
    Hold(length);
    try {
        Base::Bytes piece;
        piece.reserve(length);
        _pieces.push_back(std::move(piece));
    } catch (...) {
        Reclaim(_room, 0);
        throw;
    }
}

void WebBody::Append(Base::ByteView bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        if (_pieces.empty() || _pieces.back().size() == _pieces.back().capacity()) {
            AddPiece();
        }
        Base::Bytes& piece = _pieces.back();
        const std::size_t count = std::min(piece.capacity() - piece.size(), bytes.size() - at);
        piece.insert(piece.end(), bytes.begin() + at, bytes.begin() + at + count);
        at += count;
        _size += count;
    }
}

void WebBody::AddPiece() {
    constexpr std::size_t LARGEST = WebRequest::LARGEST_BODY;
    const std::size_t room =
        std::min(std::max(FIRST_ROOM, _size / SHARE_OF_HELD), LARGEST - std::min(_size, LARGEST));
    if (room == 0) {
        throw Base::IoError("The answer is larger than " + CountOf(LARGEST) + ".");
    }
    Hold(_room + room);
    try {
        Base::Bytes piece;
        piece.reserve(room);
        _pieces.push_back(std::move(piece));
    } catch (...) {
        Reclaim(_room, _room - room);
        throw;
    }
}

void WebBody::Adopt(Base::Bytes& bytes) {
    Hold(_room + bytes.capacity());
    _size += bytes.size();
    _pieces.push_back(std::exchange(bytes, {}));
}

void WebBody::Join() {
    if (_pieces.size() <= 1) {
        return;
    }
    // Only the last piece has room to spare, which the run would otherwise hold as well while it is made.
    if (Base::Bytes& last = _pieces.back(); last.size() < last.capacity()) {
        const std::size_t spare = last.capacity();
        Hold(_room + last.size());
        Base::Bytes exact;
        try {
            exact.assign(last.begin(), last.end());
        } catch (...) {
            Reclaim(_room, _room - last.size());
            throw;
        }
        exact.swap(last);
        Free(exact);
        Reclaim(_room, _room - spare);
    }
    Hold(_room + _size);
    Base::Bytes whole;
    try {
        whole.reserve(_size);
    } catch (...) {
        Reclaim(_room, _room - _size);
        throw;
    }
    for (Base::Bytes& piece : _pieces) {
        whole.insert(whole.end(), piece.begin(), piece.end());
        const std::size_t room = piece.capacity();
        Free(piece);
        Reclaim(_room, _room - room);
    }
    // Keeps its own room, so that this takes none.
    _pieces.clear();
    _pieces.push_back(std::move(whole));
}

const Base::Bytes& WebBody::Joined() const {
    static const Base::Bytes none;
    return _pieces.size() == 1 ? _pieces.front() : none;
}

Base::Bytes WebBody::TakeJoined() {
    if (_pieces.size() != 1) {
        return {};
    }
    Base::Bytes taken = std::move(_pieces.front());
    _pieces.clear();
    _size = 0;
    Reclaim(_room, 0);
    return taken;
}

void WebBody::DropInPool() {
    Reclaim(_room, 0);
    _size = 0;
    if (_pieces.empty()) {
        return;
    }
    Base::RunInPool([pieces = std::exchange(_pieces, {})]() mutable { Free(pieces); });
}

void WebBody::DropInPool(Base::Bytes bytes) {
    if (bytes.capacity() == 0) {
        return;
    }
    Base::RunInPool([bytes = std::move(bytes)]() mutable { Free(bytes); });
}

void WebBody::Hold(std::size_t room) {
    if (!Reclaim(_room, room)) {
        throw Base::IoError("The answers held in memory at once would pass " +
                            CountOf(WebRequest::MOST_HELD_IN_MEMORY) + ".");
    }
}

void WebBody::Release() {
    Free(_pieces);
    _size = 0;
    Reclaim(_room, 0);
}

}  // namespace Engine
