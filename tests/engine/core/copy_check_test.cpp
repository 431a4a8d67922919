// What a debug build's Instantiate stops on: a copy that keeps a raw address inside the tree it
// was copied from, and a behaviour copied as a base of its class. Each must stop the program at
// the mistake, with a message naming it; the same shapes made the right way copy quietly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/debug_check.h"
#include "engine/core/ref.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

class Plain : public BehaviourOf<Plain> {
public:
    int value = 0;
};

// Derives from a behaviour class without a BehaviourOf of its own: copies come out as Plain.
class Special : public Plain {
public:
    int extra = 7;
};

// Points at parts of its tree the wrong way (raw) and the right way (Ref).
class Pointing : public BehaviourOf<Pointing> {
public:
    GameObject* rawObject = nullptr;
    Plain* rawBehaviour = nullptr;
    Transform* rawTransform = nullptr;
    Ref<GameObject> part;
};

class CopyCheckTest : public testing::EngineTest {
protected:
    void SetUp() override {
        if (!kDebugChecks) GTEST_SKIP() << "the checks are compiled out of a release build";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        child_ = &tmpl_.AddChild("Part");
        child_->AddComponent<Plain>();
        pointing_ = &tmpl_.AddComponent<Pointing>();
    }

    GameObject tmpl_{"Tmpl"};
    GameObject* child_ = nullptr;
    Pointing* pointing_ = nullptr;
};

TEST_F(CopyCheckTest, ACopyHoldingARawAddressInItsOriginalTreeStops) {
    struct Case {
        const char* name;
        void (*aim)(Pointing& p, GameObject& child);
        const char* message;
    };
    const Case cases[] = {
        {"object", [](Pointing& p, GameObject& child) { p.rawObject = &child; },
         "Pointing on \"Tmpl\" holds the address of the object on \"Part\""},
        {"behaviour", [](Pointing& p, GameObject& child) { p.rawBehaviour = child.GetComponent<Plain>(); },
         "holds the address of its engine::.*Plain on \"Part\""},
        {"transform", [](Pointing& p, GameObject& child) { p.rawTransform = &child.transform(); },
         "holds the address of the object on \"Part\""},
        {"its own object", [](Pointing& p, GameObject& child) { p.rawObject = child.transform().parent(); },
         "holds the address of the object on \"Tmpl\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pointing& p = *pointing_;
        p.rawObject = nullptr;
        p.rawBehaviour = nullptr;
        p.rawTransform = nullptr;
        c.aim(p, *child_);
        EXPECT_DEATH(scene().Instantiate(tmpl_), c.message);
    }
}

TEST_F(CopyCheckTest, RefsAndAddressesOutsideTheTreeCopyQuietly) {
    GameObject& elsewhere = scene().CreateObject("Elsewhere");
    pointing_->rawObject = &elsewhere;  // shared by the original and every copy, as meant
    pointing_->part = *child_;
    GameObject& copy = scene().Instantiate(tmpl_);
    const Pointing* copied = copy.GetComponent<Pointing>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->rawObject, &elsewhere);
    EXPECT_EQ(copied->part.get(), copy.transform().GetChild(0));
}

TEST_F(CopyCheckTest, ABehaviourCopiedAsItsBaseStops) {
    child_->AddComponent<Special>();
    EXPECT_DEATH(scene().Instantiate(tmpl_), "Special on \"Part\" was copied as a engine::.*Plain");
}

}  // namespace
}  // namespace engine
