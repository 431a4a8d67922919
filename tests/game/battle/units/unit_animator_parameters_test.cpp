// A unit finds its state machine's parameters once; one its kind's code sets and the machine
// lacks is logged by name, and one it does not need may be absent without a word.
#include "game/battle/units/unit_animator_parameters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "tests/engine/core/engine_fixture.h"

namespace game {
namespace {

class UnitAnimatorParametersTest : public engine::testing::EngineTest {
protected:
    UnitAnimatorParametersTest() { engine::Log::SetEcho(false); }
    ~UnitAnimatorParametersTest() override { engine::Log::SetEcho(true); }
};

TEST_F(UnitAnimatorParametersTest, ANeededParameterTheMachineLacksIsLoggedByName) {
    struct Case {
        const char* what;
        std::vector<std::string> bools;  // the machine's
        UnitAnimatorParameters::Needs needs;
        std::vector<std::string> logged;  // the parameters named in the log
    };
    const Case cases[] = {
        {"a plain kind", {"attacking", "stunned"}, {}, {}},
        {"a shieldman", {"attacking", "stunned", "block"}, {.block = true}, {}},
        {"a ninja without its range", {"attacking", "stunned"}, {.range = true}, {"range"}},
        {"a misspelt stun", {"attacking", "stuned"}, {}, {"stunned"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = std::make_shared<engine::AnimatorController>();
        for (const std::string& b : c.bools) controller->AddBool(b);
        engine::Animator& animator = scene().CreateObject("Visual").AddComponent<engine::Animator>(controller);
        engine::Log::Clear();
        const UnitAnimatorParameters p = UnitAnimatorParameters::Find(animator, c.needs);
        ASSERT_EQ(engine::Log::lines().size(), c.logged.size());
        for (size_t i = 0; i < c.logged.size(); ++i)
            EXPECT_NE(engine::Log::lines()[i].find("bool \"" + c.logged[i] + "\""), std::string::npos)
                << engine::Log::lines()[i];
        EXPECT_TRUE(p.attacking.valid());
        EXPECT_EQ(p.stunned.valid(), controller->FindParameter("stunned") >= 0);
        EXPECT_EQ(p.block.valid(), c.needs.block);
        EXPECT_EQ(p.range.valid(), false);
    }
}

}  // namespace
}  // namespace game
