// Animation events: each fires exactly once per pass of the playhead, whatever the frame steps,
// and a handler may remove, disable or create animators without harming the pass.
#include <functional>
#include <map>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/object_api.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Stands in for game behaviours that receive events by name (a unit's strike, an effect's end).
class EventSink : public BehaviourOf<EventSink> {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void(EventSink&, std::string_view)> react;
    bool OnMessage(Message message) override {
        const std::string& name = message.name();
        if (journal) journal->push_back(gameObject().name() + ":" + name);
        if (react) react(*this, name);
        return true;
    }
};

std::shared_ptr<AnimatorController> OneState(std::shared_ptr<const AnimationClip> clip) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Main", std::move(clip));
    return c;
}

// A one-second clip with events at its start, middle and end.
std::shared_ptr<const AnimationClip> Marked(bool loop) {
    auto clip = std::make_shared<AnimationClip>("marked", 1.0f, loop);
    clip->AddEvent(0.0f, "start").AddEvent(0.5f, "mid").AddEvent(1.0f, "end");
    return clip;
}

class AnimationEventsTest : public EngineTest {
protected:
    Animator& Rig(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
        GameObject& o = scene().CreateObject(name);
        o.AddComponent<EventSink>().journal = &journal;
        Animator& a = o.AddComponent<Animator>();
        a.SetController(OneState(std::move(clip)));
        return a;
    }
    std::map<std::string, int> Counts() const {
        std::map<std::string, int> n;
        for (const auto& j : journal) ++n[j];
        return n;
    }
    std::vector<std::string> journal;
};

struct PassCase {
    const char* name;
    bool loop;
    float animatorSpeed;  // clip seconds per real second
    int frames;
    double secondsPerFrame;
    int start, mid, end;
};

class EventPassTest : public AnimationEventsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(EventPassTest, EachEventFiresOncePerPass) {
    const PassCase& k = GetParam();
    Animator& a = Rig("Rig", Marked(k.loop));
    a.speed = k.animatorSpeed;
    eng.Advance(k.frames, k.secondsPerFrame);
    auto n = Counts();
    EXPECT_EQ(n["Rig:start"], k.start);
    EXPECT_EQ(n["Rig:mid"], k.mid);
    EXPECT_EQ(n["Rig:end"], k.end);
}

// Steps of 1/16 s land exactly on pass boundaries; 1/60 s steps are kept clear of them
// (135 frames make 2.25 s).
constexpr double kFrame = 1.0 / 60;
constexpr double kExact = 1.0 / 16;
INSTANTIATE_TEST_SUITE_P(
    Passes, EventPassTest,
    ::testing::Values(PassCase{"LoopSmallSteps", true, 1, 135, kFrame, 3, 2, 2},
                      PassCase{"LoopOneFrameSpansPasses", true, 135, 1, kFrame, 3, 2, 2},
                      PassCase{"LoopBigStepsAcrossWraps", true, 45, 3, kFrame, 3, 2, 2},
                      // At exactly 2.0 the end of pass 2 and the start of pass 3 are still ahead...
                      PassCase{"LoopStopsExactlyOnABoundary", true, 4, 8, kExact, 2, 2, 1},
                      // ...and the next step fires both, once.
                      PassCase{"LoopStepsOverThatBoundary", true, 4, 9, kExact, 3, 2, 2},
                      PassCase{"OnceSmallSteps", false, 1, 135, kFrame, 1, 1, 1},
                      PassCase{"OnceEndReachedExactly", false, 4, 4, kExact, 1, 1, 1},
                      PassCase{"OnceEndThenResting", false, 4, 12, kExact, 1, 1, 1},
                      PassCase{"OnceOneFrameOverEverything", false, 135, 1, kFrame, 1, 1, 1},
                      PassCase{"NotYetStarted", true, 1, 0, kFrame, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

// An event is its name's message, made when the clip is built: the same handle in every clip
// and in a handler's own copy of the name, and another one for any other spelling.
TEST_F(AnimationEventsTest, AnEventArrivesAsTheMessageOfItsName) {
    const Message death = Message::Of("Death");
    auto clip = std::make_shared<AnimationClip>("blink", 0.0f, false);
    clip->AddEvent(0.0f, std::string("De") + "ath");
    auto other = std::make_shared<AnimationClip>("fade", 1.0f, false);
    other->AddEvent(1.0f, "Death").AddEvent(1.0f, "death");
    EXPECT_TRUE(clip->events()[0].message == death);
    EXPECT_TRUE(other->events()[0].message == death);
    EXPECT_FALSE(other->events()[1].message == death);
    EXPECT_EQ(death.name(), "Death");
    EXPECT_EQ(Message().name(), "");

    std::vector<bool> received;
    GameObject& o = scene().CreateObject("Effect");
    o.AddComponent<EventSink>().react = [&](EventSink&, std::string_view name) {
        received.push_back(Message::Of(name) == death);
    };
    o.AddComponent<Animator>().SetController(OneState(clip));
    Frames(2);
    o.SendMessage("death");
    EXPECT_EQ(received, (std::vector<bool>{true, false}));
}

TEST_F(AnimationEventsTest, ZeroLengthClipFiresItsEventsOnce) {
    auto clip = std::make_shared<AnimationClip>("blink", 0.0f, true);
    clip->AddEvent(0.0f, "Death");
    Rig("Effect", clip);
    Frames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"Effect:Death"}));
}

TEST_F(AnimationEventsTest, EventsOfOneFrameFireInPlayheadOrderAcrossTheWrap) {
    Animator& a = Rig("Rig", Marked(true));
    a.speed = 12;
    eng.Advance(2, kExact);  // [0, 0.75) then [0.75, 1.5)
    EXPECT_EQ(journal, (std::vector<std::string>{"Rig:start", "Rig:mid", "Rig:end", "Rig:start"}));
}

TEST_F(AnimationEventsTest, TimeScaleZeroFiresNothingAndLosesNothing) {
    Rig("Rig", Marked(true));
    Frames(20);
    const size_t before = journal.size();
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(journal.size(), before);
    Time::SetTimeScale(1);
    Frames(20);  // 40 frames in all: past the middle, short of the end
    EXPECT_EQ(Counts()["Rig:mid"], 1);
    EXPECT_EQ(Counts()["Rig:end"], 0);
}

TEST_F(AnimationEventsTest, HandlerRemovingItsOwnObjectIsSafe) {
    Animator& a = Rig("Effect", Marked(false));
    Ref<GameObject> effect(a.gameObject());
    a.gameObject().GetComponent<EventSink>()->react = [](EventSink& s, std::string_view name) {
        if (name == "mid") Destroy(s.gameObject());
    };
    a.speed = 60;  // the whole clip in one frame
    Frames(1);
    // Removal comes at the end of the frame; the rest of the pass still reaches the object.
    EXPECT_EQ(journal, (std::vector<std::string>{"Effect:start", "Effect:mid", "Effect:end"}));
    EXPECT_FALSE(effect);
    Frames(3);
    EXPECT_EQ(eng.animation().animatorCount(), 0u);
}

TEST_F(AnimationEventsTest, HandlerDisablingAnimatorsStopsTheirEventsAtOnce) {
    Animator& a = Rig("A", Marked(false));
    Animator& b = Rig("B", Marked(false));
    a.speed = 60;
    b.speed = 60;
    Ref<Animator> other(b);
    a.gameObject().GetComponent<EventSink>()->react = [other](EventSink& s, std::string_view name) {
        if (name != "start") return;
        s.gameObject().GetComponent<Animator>()->SetEnabled(false);  // its own
        other->SetEnabled(false);                                    // one later in the pass
    };
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:start"}));
    b.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal.back(), "B:end");
}

TEST_F(AnimationEventsTest, AnimatorCreatedByAHandlerStartsNextFrame) {
    Animator& a = Rig("Spawner", Marked(false));
    auto clip = Marked(false);
    a.gameObject().GetComponent<EventSink>()->react = [this, clip](EventSink&, std::string_view name) {
        if (name == "start") Rig("Spawned", clip);
    };
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Spawner:start"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "Spawned:start");
}

TEST_F(AnimationEventsTest, HandlerSwitchingStateDropsTheRestOfTheOldClip) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Attack", Marked(false));
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
    idle->AddEvent(0.0f, "idle");
    c->AddState("Idle", idle);
    GameObject& o = scene().CreateObject("Unit");
    o.AddComponent<EventSink>().journal = &journal;
    Animator& a = o.AddComponent<Animator>(c);
    a.speed = 16;  // one whole clip per step
    o.GetComponent<EventSink>()->react = [](EventSink& s, std::string_view name) {
        if (name == "mid") s.gameObject().GetComponent<Animator>()->Play("Idle");
    };
    eng.Advance(2, kExact);
    EXPECT_EQ(journal, (std::vector<std::string>{"Unit:start", "Unit:mid", "Unit:idle"}));
}

}  // namespace
}  // namespace engine
