#pragma once

#include <optional>
#include <string>

#include "base/stack_trace.h"
#include "base/text.h"
#include "base/type.h"
#include "framework/helpers/assertion_exception.h"

/// `QUORIN_ASSERT(AreEquals(count, 3))` checks in a debug build. In any other, not even its arguments are
/// evaluated.
#ifdef NDEBUG
#define QUORIN_ASSERT(check) static_cast<void>(sizeof(::Modules::Quorin::Assertions::Assert::check, 0))
#else
#define QUORIN_ASSERT(check) ::Modules::Quorin::Assertions::Assert::check
#endif

namespace Modules::Quorin::Assertions {

using AssertionException = ::Assertions::AssertionException;
namespace ExceptionExtensions = ::Assertions::ExceptionExtensions;

/// Each throws an `AssertionException`, with the caller's message in place of its own if one is given. In a
/// release build (with `NDEBUG`) each does nothing, also when it is called without `QUORIN_ASSERT`.
namespace Assert {

using Message = std::optional<std::string>;

/// The checks themselves. None is inlined, so that a trace can begin at its caller.
namespace Checked {

namespace Detail {

[[noreturn]] void Fail(const Message& message, const std::string& expected, const std::string& actual,
                       Base::StackTrace trace);

template <class T>
std::string TextOf(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_convertible_v<T, std::string_view> ||
                  requires { value.ToString(); }) {
        return Base::ToText(value);
    } else {
        return Base::Type::Of(typeid(value)).FullName();
    }
}

}  // namespace Detail

[[gnu::noinline]] void IsTrue(bool condition, const Message& message = {});
[[gnu::noinline]] void AreEquals(int actual, int expected, const Message& message = {});
[[gnu::noinline]] void Throw(const Message& message = {});

/// These two take a pointer, a handle or an optional.
template <class Nullable>
[[gnu::noinline]] void IsNull(const Nullable& obj, const Message& message = {}) {
    if (obj) {
        Detail::Fail(message, "null", Detail::TextOf(*obj), Base::StackTrace::OfCaller());
    }
}

template <class Nullable>
[[gnu::noinline]] void IsNotNull(const Nullable& obj, const Message& message = {}) {
    if (!obj) {
        Detail::Fail(message, "not null", "null", Base::StackTrace::OfCaller());
    }
}

}  // namespace Checked

#ifdef NDEBUG
// Of a name of its own, so that code built either way can be linked together.
inline namespace Unchecked {

inline void IsTrue(bool /*condition*/, const Message& /*message*/ = {}) {}
inline void AreEquals(int /*actual*/, int /*expected*/, const Message& /*message*/ = {}) {}
inline void Throw(const Message& /*message*/ = {}) {}

template <class Nullable>
void IsNull(const Nullable& /*obj*/, const Message& /*message*/ = {}) {}

template <class Nullable>
void IsNotNull(const Nullable& /*obj*/, const Message& /*message*/ = {}) {}

}  // namespace Unchecked
#else
using Checked::AreEquals;
using Checked::IsNotNull;
using Checked::IsNull;
using Checked::IsTrue;
using Checked::Throw;
#endif

}  // namespace Assert

}  // namespace Modules::Quorin::Assertions
