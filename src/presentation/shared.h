#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Presentation {

/// A shared pointer that can also take over a temporary, so that tweens and transitions are written as plain
/// nested constructor calls.
template <class T>
class Shared : public std::shared_ptr<T> {
public:
    Shared() = default;
    Shared(std::nullptr_t) {}

    template <class U>
    requires std::is_base_of_v<T, U> Shared(std::shared_ptr<U> pointer)
        : std::shared_ptr<T>(std::move(pointer)) {}

    template <class U>
    requires std::is_base_of_v<T, U> Shared(U&& temporary)
        : std::shared_ptr<T>(static_cast<T*>(new U(std::forward<U>(temporary)))) {}
};

}  // namespace Presentation
