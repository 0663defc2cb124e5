/*
 * Checks small helpers through their public calls: a queue of configuration steps, a group of
 * disposables, version numbers, assertions, a screen description and access to members by name.
 * Each test builds its own objects and reads the effect from a string, a value or an exception.
 * The queue and reflection tests run on the engine fixture, the others need none. Door serves both
 * reflection tests, which register the further members that they look up.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "base/type_builder.h"
#include "framework/error_text.h"
#include "framework_ext/utilities/assertions.h"
#include "framework_ext/utilities/composite_disposable.h"
#include "framework_ext/utilities/configuration_queue.h"
#include "framework_ext/utilities/extended_version.h"
#include "framework_ext/utilities/platform_info.h"
#include "framework_ext/utilities/reflection_helper.h"
#include "support/engine_test.h"

namespace Modules::Quorin {
namespace {

using Testing::ErrorText;
using UtilitiesTest = Testing::EngineTest;

TEST_F(UtilitiesTest, ConfigurationStepsRunOnceInOrderAndAFailureKeepsTheRest) {
    const Base::CompletionSource<> slow;
    ConfigurationQueue<std::string> queue;
    // This step queues another while the queue is being worked through. The late one lands behind
    // the step that adds 'b', so the text ends as "abc" and not "acb".
    queue.Add([&](std::string& text) {
        text += 'a';
        queue.Add([](std::string& later) { later += 'c'; });
    });
    queue.Add([&](std::string&) { return slow.GetTask(); });
    queue.Add([](std::string& text) { text += 'b'; });

    std::string config;
    const Base::Task<> first = queue.Process(config);
    // Process has returned with the second step still pending, so the error arrives while the
    // queue waits. Nothing behind a failed step runs in that call, hence the lone "a".
    slow.TrySetError(std::make_exception_ptr(Base::Error("broken")));
    Step();
    EXPECT_TRUE(first.IsFaulted());
    EXPECT_EQ(config, "a");
    // The failed step has left the queue: were it tried again, its task would still hold the error
    // and this call would fail too.
    EXPECT_TRUE(queue.Process(config).IsSucceeded());
    EXPECT_EQ(config, "abc");
}

TEST(CompositeDisposable, DisposesWhatItHoldsOnceAndInOrder) {
    struct Item : IDisposable {
        Item(std::string& journal, char letter) : trace(journal), name(letter) {}
        void Dispose() override {
            trace += name;
            if (name == '!') {
                throw Base::IoError("stuck");
            }
        }

        std::string& trace;
        char name;
    };
    std::string trace;
    const auto removed = std::make_shared<Item>(trace, 'x');
    CompositeDisposable all({std::make_shared<Item>(trace, 'a'), nullptr, removed});
    all.Add(std::make_shared<Item>(trace, '!'));
    all.Add(std::make_shared<Item>(trace, 'b'));
    EXPECT_FALSE(all.Remove(nullptr));
    // Remove hands the item back without disposing it, which is why 'x' is missing from the trace.
    EXPECT_TRUE(all.Remove(removed));
    // The item '!' writes its letter before it throws. The trace thus shows that a failed item is
    // not disposed again by the later calls, and that 'b' behind it is still reached.
    EXPECT_THROW(all.Dispose(), Base::IoError);
    all.Dispose();
    all.Dispose();
    EXPECT_EQ(trace, "a!b");
    EXPECT_THROW(all.Add(removed), Base::ObjectDisposedError);
}

TEST(ExtendedVersion, OrdersByValueThenByTextThenByLength) {
    // Parts are compared from the left, by number and then by spelling. " 1.9" precedes "1"
    // because its space sorts before the digit, which settles it before the 9 counts; "1.10"
    // follows "1.2.0" because 10 exceeds 2.
    const char* ascending[] = {"0", "00", " 1.9", "1", "1.02", "1.2", "1.2.0", "1.10", "2"};
    for (int i = 0; i < std::ssize(ascending); ++i) {
        for (int j = 0; j < std::ssize(ascending); ++j) {
            const ExtendedVersion left(ascending[i]);
            const ExtendedVersion right(ascending[j]);
            // The places in the array give the expected sign: "00" against "1.2" is 1 - 5, clamped
            // to -1.
            EXPECT_EQ(left.CompareTo(right), std::clamp(i - j, -1, 1))
                << ascending[i] << " and " << ascending[j];
            EXPECT_EQ(left == right, i == j);
        }
    }
    EXPECT_EQ(ExtendedVersion("1.02").ToString(), "1.02");
    // Clone goes by the numbers and loses the spelling, so a clone of "1.02" is not equal to its
    // source.
    EXPECT_EQ(ExtendedVersion("1.02").Clone().ToString(), "1.2");
}

TEST(ExtendedVersion, RefusesWhatIsNoVersion) {
    // The message names just the part that failed. "1." ends in an empty part, hence the gap
    // before "!", and 2147483648 is one more than a 32-bit int can hold.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {" ", "Empty version string is not allowed!"},
        {"1.", "Can't parse version !"},
        {"1.x", "Can't parse version x!"},
        {"2147483648", "Can't parse version 2147483648!"},
        {"1.-1", "Negative version numbers like -1 are not allowed!"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ErrorText<Base::ArgumentError>([&] { ExtendedVersion{each.text}; }), each.message);
    }
    EXPECT_THROW(ExtendedVersion(std::vector<int>()), Base::ArgumentError);
    EXPECT_THROW(ExtendedVersion(std::vector{1, -1}), Base::ArgumentOutOfRangeError);
}

TEST(Assertions, SayWhatWasExpectedUnlessTheCallerDoes) {
    namespace Assert = Assertions::Assert;
    const auto failure = [](auto check) { return ErrorText<Assertions::AssertionException>(check); };
    // The actual value comes first and the expected one second; swapped arguments would turn the
    // message round.
    EXPECT_EQ(failure([] { Assert::AreEquals(2, 3); }), "Assertion exception.\nExpected: '3'\nBut was: '2'");
    EXPECT_EQ(failure([] { Assert::IsNull(std::optional(5)); }),
              "Assertion exception.\nExpected: 'null'\nBut was: '5'");
    EXPECT_EQ(failure([] { Assert::IsTrue(false, "mine"); }), "mine");
    EXPECT_NO_THROW(Assert::AreEquals(3, 3));

    int evaluations = 0;
    // With NDEBUG defined the macro does not evaluate its argument, so work that must happen
    // cannot be placed inside it.
    QUORIN_ASSERT(IsNotNull(std::optional(++evaluations)));
#ifdef NDEBUG
    EXPECT_EQ(evaluations, 0);
#else
    EXPECT_EQ(evaluations, 1);
#endif
}

TEST(Assertions, LeaveTheirOwnFramesOutOfTheTrace) {
    // Made directly in the test, this trace has no assertion frames. The one thrown inside IsTrue
    // must have as many lines, and the check for an empty trace keeps two blanks from passing as
    // equal.
    const std::string here = Assertions::AssertionException("").StackTrace();
    try {
        Assertions::Assert::IsTrue(false);
        FAIL();
    } catch (const Assertions::AssertionException& error) {
        ASSERT_FALSE(here.empty());
        EXPECT_EQ(std::ranges::count(error.StackTrace(), '\n'), std::ranges::count(here, '\n'));
    }
}

TEST(PlatformSplash, DescribesOnlyWhatIsFixed) {
    using enum Utilities::PlatformSplashOrientation;
    using Utilities::PlatformSplash;
    EXPECT_EQ(PlatformSplash("", "Phone", 1080, 1920, 0, Portrait).ToString(), "Phone (1080x1920, Portrait)");
    // One missing dimension drops the whole size, Universal is not printed, and the space after
    // the name stays.
    EXPECT_EQ(PlatformSplash("", "Phone", 1080, 0, 0, Universal).ToString(), "Phone ");
    EXPECT_EQ(PlatformSplash("", " ", 0, Landscape).ToString(), "(Landscape)");
}

// Describe leaves out count, Sum and SetAngle as a method; the tests register these in the member
// table before they look them up.
struct Door : Base::Object {
    static void Describe(Base::TypeBuilder<Door>& type) {
        type.Field("width", &Door::width).Field("lock", &Door::lock);
        type.Property("Angle", &Door::Angle, &Door::SetAngle);
    }

    static int Sum(int first, int second) { return first + second; }
    float Angle() const { return angle; }
    void SetAngle(float degrees) { angle = degrees; }

    static inline int count = 0;
    int width = 80;
    std::shared_ptr<int> lock;
    float angle = 0;
};

namespace Helper = Reflection::ReflectionHelper;

TEST_F(UtilitiesTest, FieldsAndPropertiesAreReachedByName) {
    const Base::Type* type = &Base::TypeOf<Door>();
    Reflection::MemberTable::Of<Door>().StaticField("count", &Door::count);
    Door door;

    Helper::SetFieldValue(type, &door, "width", 90);
    Helper::SetFieldValue(type, nullptr, "count", 2);
    // A static field is reached with a null object only. Given a door, the call changes nothing
    // and count stays 2.
    Helper::SetFieldValue(type, &door, "count", 3);
    Helper::CreateDelegateToPropertySet<float>(type, &door, "Angle", true)(45);
    EXPECT_EQ(door.width, 90);
    EXPECT_EQ(Door::count, 2);
    EXPECT_EQ(Helper::CreateDelegateToPropertyGet<float>(type, &door, "Angle", true)(), 45);

    EXPECT_EQ(Helper::GetFieldValue<int>(type, &door, "width"), 90);
    // An empty result stands for an instance field without an object, a field asked for as a
    // property, and a field that holds null. A wrong type throws instead.
    EXPECT_FALSE(Helper::GetFieldValue<int>(type, nullptr, "width"));
    EXPECT_FALSE(Helper::GetPropertyValue<int>(type, &door, "width"));
    EXPECT_FALSE(Helper::GetFieldValue<std::shared_ptr<int>>(type, &door, "lock"));
    EXPECT_THROW(Helper::GetFieldValue<float>(type, &door, "width"), Base::InvalidCastError);
}

TEST_F(UtilitiesTest, MethodsAreBoundByNameAndFlags) {
    using enum Reflection::BindingFlags;
    const Base::Type& type = Base::TypeOf<Door>();
    // Visibility follows the flag given here and not C++ access: SetAngle is public in Door, yet
    // is found as NonPublic only.
    Reflection::MemberTable::Of<Door>()
        .Method("Sum", &Door::Sum, {"first", "second"})
        .Method("SetAngle", &Door::SetAngle, {"degrees"}, NonPublic);
    Door door;

    Helper::CreateDelegateToMethod<void(float)>(type, "SetAngle", Instance | NonPublic, true, &door)(30);
    EXPECT_EQ(door.angle, 30);
    EXPECT_FALSE(
        Helper::CreateDelegateToMethod<void(float)>(type, "SetAngle", Instance | Public, false, &door));
    EXPECT_THROW(Helper::CreateDelegateToMethod<void(float)>(type, "SetAngle", Instance | NonPublic, true),
                 Base::ArgumentError);
    // With false as the last flag a method that is not found gives an empty delegate, but a
    // signature that does not fit still throws.
    EXPECT_THROW(Helper::CreateDelegateToMethod<void()>(type, "Sum", Static | Public, false),
                 Base::InvalidCastError);

    const Reflection::MethodInfo sum = Helper::CreateDelegateToMethod(type, "Sum", Static | Public);
    EXPECT_EQ(sum.parameters.at(1).name, "second");
    EXPECT_EQ(std::any_cast<int>(sum.invoke({2, 3})), 5);
    EXPECT_THROW(sum.invoke({2}), Base::ArgumentError);
}

}  // namespace
}  // namespace Modules::Quorin
