// A debug build stops a Ref that reads a behaviour of another type than its own, naming both.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/debug_check.h"
#include "engine/core/ref.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

class Plain : public BehaviourOf<Plain> {};
class Other : public BehaviourOf<Other> {};

class RefCheckTest : public testing::EngineTest {
protected:
    void SetUp() override {
        if (!kDebugChecks) GTEST_SKIP() << "the checks are compiled out of a release build";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(RefCheckTest, ARefReadingABehaviourOfAnotherTypeStops) {
    GameObject& o = scene().CreateObject("Holder");
    o.AddComponent<Other>();
    Plain& plain = o.AddComponent<Plain>();
    // No public way makes such a ref: this stands in for a slot that changed hands. The two refs
    // have one layout, so the bytes of a Ref<Plain> read as a Ref<Other> name the Plain's slot.
    const Ref<Plain> right(plain);
    Ref<Other> wrong;
    std::memcpy(static_cast<void*>(&wrong), &right, sizeof wrong);
    EXPECT_EQ(right.get(), &plain);
    EXPECT_DEATH(wrong.get(), "a Ref<engine::.*Other> reads a engine::.*Plain");
    EXPECT_DEATH(wrong.getOn(o), "a Ref<engine::.*Other> reads a engine::.*Plain");
}

}  // namespace
}  // namespace engine
