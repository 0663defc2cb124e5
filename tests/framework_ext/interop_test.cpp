/*
 * Checks the wrappers that hand C++ functions to native code as a plain record of a function and a
 * handle, and those that are completed by a Java method name. The tests play the native side: they
 * take a record from a wrapper, call its function with the handle and look at what arrived. How
 * long a handle stays good is the main concern: with the default options it serves one completion,
 * with the option None it serves until the wrapper is disposed.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "base/type_builder.h"
#include "engine/core/log.h"
#include "framework_ext/interop/android_callbacks.h"
#include "framework_ext/interop/library_callbacks.h"

namespace Modules::Quorin::InteropServices {
namespace {

using testing::ElementsAre;

struct Reply {
    static void Describe(Base::TypeBuilder<Reply>& type) { type.Field("code", &Reply::code); }

    int code = 0;
};

// Native code receives the record by value, so it must keep a C layout of exactly two pointers. A
// virtual method or one more member would break the match.
static_assert(std::is_standard_layout_v<PInvoke::StringCallback> &&
              sizeof(PInvoke::StringCallback) == 2 * sizeof(void*));

TEST(LibraryCallbacks, ATransientWrapperLivesUntilItsOneCompletionOnAnyThread) {
    std::atomic<int> sum = 0;
    auto wrapper = std::make_shared<PInvoke::Int32CallbackWrapper>([&](int result) { sum += result; });
    const std::weak_ptr watched = wrapper;
    const PInvoke::Int32Callback record = wrapper;
    EXPECT_EQ(wrapper->GetCallback().ptr, record.ptr);
    // No pointer here owns the wrapper from now on, yet the completion must still find it: taking
    // the record keeps it alive until then.
    wrapper.reset();
    {
        // Both threads complete the same handle. They are joined at the end of the block, so sum
        // is final when it is read, and 7 rather than 14 shows that one call got through.
        const std::jthread first([record] { record.callback(record.ptr, 7); });
        const std::jthread second([record] { record.callback(record.ptr, 7); });
    }
    EXPECT_EQ(sum, 7);
    EXPECT_TRUE(watched.expired());
    EXPECT_THROW(PInvoke::Int32Callback{wrapper}, Base::ArgumentNullError);
}

TEST(LibraryCallbacks, APersistentWrapperServesUntilItIsDisposed) {
    std::vector<bool> results;
    const auto wrapper = std::make_shared<PInvoke::BooleanCallbackWrapper>(
        [&](bool result) { results.push_back(result); }, PInvoke::CallbackWrapperOptions::None);
    const PInvoke::BooleanCallback record = wrapper;
    // Any nonzero number from native code means true, hence 2. The handle 0 in the next call
    // reaches no wrapper.
    record.callback(record.ptr, 2);
    record.callback(0, 1);
    record.callback(record.ptr, 0);
    wrapper->Dispose();
    // Taking a record again after Dispose does not revive the old handle: the call through record
    // adds no result.
    const PInvoke::BooleanCallback renewed = wrapper;
    record.callback(record.ptr, 1);

    // A completion of another kind calls nothing, and uses the handle up.
    PInvoke::Int32CallbackWrapperBase::Invoke(renewed.ptr, 1);
    renewed.callback(renewed.ptr, 1);
    EXPECT_THAT(results, ElementsAre(true, false));
}

TEST(LibraryCallbacks, JsonIsReadOnlyForACallback) {
    int code = 0;
    const PInvoke::StringCallback heard =
        std::make_shared<PInvoke::JsonCallbackWrapper<Reply>>([&](Reply reply) { code = reply.code; });
    heard.callback(heard.ptr, R"({"code":4})");
    EXPECT_EQ(code, 4);

    // The text "{" is not valid JSON and would fail if it were parsed. Without a callback it is
    // not parsed at all.
    const PInvoke::StringCallback unheard = std::make_shared<PInvoke::JsonCallbackWrapper<Reply>>(nullptr);
    EXPECT_NO_THROW(unheard.callback(unheard.ptr, "{"));
}

TEST(LibraryCallbacks, AFailingCallbackIsLoggedAndReportedToTheNativeCaller) {
    // The generic parameter list lets one lambda serve callbacks with a result and without.
    const auto fails = [](auto... /*result*/) {
        throw Base::InvalidOperationError("The game could not take it.");
    };
    const PInvoke::VoidCallback done = std::make_shared<PInvoke::VoidCallbackWrapper>(fails);
    const PInvoke::Int32Callback number = std::make_shared<PInvoke::Int32CallbackWrapper>(
        [](int) { throw 7; }, PInvoke::CallbackWrapperOptions::None);
    const PInvoke::StringCallback text = std::make_shared<PInvoke::StringCallbackWrapper>(fails);
    const PInvoke::StringCallback json =
        std::make_shared<PInvoke::JsonCallbackWrapper<Reply>>([](Reply) { ADD_FAILURE() << "Not JSON."; });

    const int errorsBefore = Engine::Log::ErrorCount();
    // The number wrapper is completed twice because it is persistent and a failure does not end
    // it. The json one fails while parsing, before its callback is reached. Together that makes
    // five logged errors.
    PInvoke::CompletionStatus statuses[] = {done.callback(done.ptr), number.callback(number.ptr, 1),
                                            number.callback(number.ptr, 2), text.callback(text.ptr, "a"),
                                            json.callback(json.ptr, "{")};
    EXPECT_THAT(statuses, testing::Each(PInvoke::CompletionStatus::Failed));
    EXPECT_EQ(Engine::Log::ErrorCount() - errorsBefore, 5);
    // A completion that finds nothing to call has not failed.
    EXPECT_EQ(done.callback(done.ptr), PInvoke::CompletionStatus::Completed);
}

TEST(AndroidCallbacks, AreCompletedByMethodName) {
    std::vector<int> results;
    AndroidJni::VoidCallbackWrapper done([&] { results.push_back(0); });
    AndroidJni::Int32CallbackWrapper number("my.Callback", [&](int result) { results.push_back(result); });
    AndroidJni::JsonCallbackWrapper<Reply> json([&](Reply reply) { results.push_back(reply.code); });
    done.Call("onComplete", {});
    number.Call("onComplete", {1});
    json.Call("onComplete", {std::string(R"({"code":2})")});
    AndroidJni::BooleanCallbackWrapper truth([&](bool isTrue) { results.push_back(isTrue ? 3 : 4); });
    // A boolean may arrive as a number: true and 2 are pushed as 3, and 0 as 4.
    for (const Engine::NativeValue& value : Engine::NativeArguments{true, 2, 0}) {
        truth.Call("onComplete", {value});
    }
    // The reverse does not hold: a boolean is no integer. A call with the wrong number of
    // arguments fails in another way, as a method that is not supported.
    EXPECT_THROW(number.Call("onComplete", {true}), Base::InvalidCastError);
    EXPECT_THROW(number.Call("onComplete", {}), Base::NotSupportedError);

    EXPECT_THAT(results, ElementsAre(0, 1, 2, 3, 3, 4));
    // This interface name is used when the constructor is given none.
    EXPECT_EQ(done.InterfaceName(), "org.quorin.foundation.callbacks.EngineVoidCallback");
    EXPECT_EQ(number.InterfaceName(), "my.Callback");
}

}  // namespace
}  // namespace Modules::Quorin::InteropServices
