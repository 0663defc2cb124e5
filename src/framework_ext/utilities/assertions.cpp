#include "framework_ext/utilities/assertions.h"

namespace Modules::Quorin::Assertions::Assert::Checked {

void Detail::Fail(const Message& message, const std::string& expected, const std::string& actual,
                  Base::StackTrace trace) {
    throw AssertionException(message.value_or(Base::Format(
                                 "Assertion exception.\nExpected: '{0}'\nBut was: '{1}'", expected, actual)),
                             std::move(trace));
}

void IsTrue(bool condition, const Message& message) {
    if (!condition) {
        Detail::Fail(message, "true", "false", Base::StackTrace::OfCaller());
    }
}

void AreEquals(int actual, int expected, const Message& message) {
    if (actual != expected) {
        Detail::Fail(message, Base::NumberText(expected), Base::NumberText(actual),
                     Base::StackTrace::OfCaller());
    }
}

void Throw(const Message& message) {
    throw AssertionException(message.value_or("Assertion exception was thrown explicitly."),
                             Base::StackTrace::OfCaller());
}

}  // namespace Modules::Quorin::Assertions::Assert::Checked
