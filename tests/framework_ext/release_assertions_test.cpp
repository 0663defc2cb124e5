#include <gtest/gtest.h>

// Compiled as a release build is, to show that the assertions come to nothing there.
#ifndef NDEBUG
#define NDEBUG
#endif
#include "framework_ext/utilities/assertions.h"

namespace Modules::Quorin::Assertions {
namespace {

TEST(ReleaseAssertions, NeitherFailNorEvaluateTheirArguments) {
    const std::optional<int> something = 1;
    EXPECT_NO_THROW(Assert::IsTrue(false));
    EXPECT_NO_THROW(Assert::AreEquals(2, 3, "differ"));
    EXPECT_NO_THROW(Assert::IsNull(something));
    EXPECT_NO_THROW(Assert::IsNotNull(std::optional<int>()));
    EXPECT_NO_THROW(Assert::Throw());

    int evaluations = 0;
    QUORIN_ASSERT(IsTrue(++evaluations == 0));
    EXPECT_EQ(evaluations, 0);
}

}  // namespace
}  // namespace Modules::Quorin::Assertions
