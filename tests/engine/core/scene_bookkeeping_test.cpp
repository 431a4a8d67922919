// The scene's lists behind the frame contract: the behaviours that get Update, the ones still to
// take their first tick, and the objects due for removal. Each case is an ordering a list kept on
// the side could get wrong: a change in the middle of a pass, a change from inside a hook, and
// thousands of objects coming and going.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/ref.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& line) {
    if (g_journal) g_journal->push_back(line);  // the fixture may be gone at teardown
}

// Notes its first tick and every tick; an action may run in either.
class Ticker : public BehaviourOf<Ticker> {
public:
    explicit Ticker(std::string n = "") : name(std::move(n)) {}
    std::string name;
    std::function<void()> onStart, onUpdate;
    void Start() override {
        Note(name + ".Start");
        if (onStart) onStart();
    }
    void Update() override {
        Note(name + ".Update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void OnDestroy() override { Note(name + ".OnDestroy"); }
};

// A kind without an Update of its own.
class Quiet : public BehaviourOf<Quiet> {
public:
    void Start() override { Note("quiet.Start"); }
};

// Derives from a kind that has a BehaviourOf without one of its own: its Update must be heard.
class Louder : public Ticker {
public:
    using Ticker::Ticker;
    void Update() override { Note(name + ".LouderUpdate"); }
};

class SceneBookkeepingTest : public EngineTest {
protected:
    SceneBookkeepingTest() { g_journal = &journal; }
    ~SceneBookkeepingTest() override { g_journal = nullptr; }
    Ticker& Make(const std::string& name, GameObject* parent = nullptr) {
        return scene().CreateObject(name, parent).AddComponent<Ticker>(name);
    }
    std::vector<std::string> journal;
};

TEST_F(SceneBookkeepingTest, OnlyOverriddenHooksAreCountedAndADerivedKindIsStillHeard) {
    EXPECT_EQ(Ticker().OverriddenHooks(), kHookUpdate);
    EXPECT_EQ(Quiet().OverriddenHooks(), 0);
    EXPECT_EQ(Louder().OverriddenHooks(), kHookAll) << "a kind BehaviourOf does not know about";
    scene().CreateObject("q").AddComponent<Quiet>();
    scene().CreateObject("l").AddComponent<Louder>("l");
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"quiet.Start", "l.Start", "l.LouderUpdate", "l.LouderUpdate"}));
}

TEST_F(SceneBookkeepingTest, ChangesMadeByAnUpdateTakeEffectByCreationOrder) {
    Ticker& a = Make("a");
    Ticker& b = Make("b");
    Ticker& c = Make("c");
    Ticker& d = Make("d");
    Frames(1);
    c.SetEnabled(false);
    Frames(1);
    journal.clear();
    // a disables b (later: no tick this frame), re-enables c (later: ticks this frame), removes
    // d (still ticks: it goes at the end of the frame) and gives itself a new behaviour (first
    // tick next frame).
    a.onUpdate = [&] {
        b.SetEnabled(false);
        c.SetEnabled(true);
        Destroy(d.gameObject());
        a.gameObject().AddComponent<Ticker>("a2");
    };
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "c.Update", "d.Update", "d.OnDestroy"}));
    journal.clear();
    b.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a2.Start", "a.Update", "b.Update", "c.Update", "a2.Update"}));
}

TEST_F(SceneBookkeepingTest, ABehaviourThatWaitedToStartStartsInCreationOrderOnceItCan) {
    Ticker& a = Make("a");
    Ticker& b = Make("b");
    GameObject& holder = scene().CreateObject("holder");
    holder.SetActive(false);
    Ticker& c = holder.AddComponent<Ticker>("c");
    a.SetEnabled(false);
    b.SetEnabled(false);
    Frames(3);
    EXPECT_TRUE(journal.empty());
    // Woken in the reverse order; they start in creation order, each before its first tick.
    holder.SetActive(true);
    b.SetEnabled(true);
    a.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update"}));
    (void)c;
}

TEST_F(SceneBookkeepingTest, AFirstTickThatWakesOthersStartsThemInThatPassOnlyIfTheyComeLater) {
    Ticker& early = Make("early");
    Ticker& waker = Make("waker");
    Ticker& late = Make("late");
    early.SetEnabled(false);
    late.SetEnabled(false);
    waker.onStart = [&] {
        early.SetEnabled(true);  // made before the waker: the pass has gone by it
        late.SetEnabled(true);   // made after: the pass has yet to come to it
    };
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"waker.Start", "late.Start", "waker.Update", "late.Update"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "early.Update", "waker.Update", "late.Update"}));
}

TEST_F(SceneBookkeepingTest, DestroyingAParentWithChildrenMarkedToo) {
    Ticker& parent = Make("parent");
    Ticker& child = Make("child", &parent.gameObject());
    Ticker& grandchild = Make("grandchild", &child.gameObject());
    Ticker& other = Make("other");
    Frames(1);
    const Ref<GameObject> kept(grandchild.gameObject());
    journal.clear();
    // The child first, then its parent, and the child again: each goes once, tree by tree in
    // creation order.
    Destroy(child.gameObject());
    Destroy(parent.gameObject());
    Destroy(child.gameObject());
    other.onUpdate = [&] { Destroy(other.gameObject()); };
    const size_t before = scene().objectCount();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.Update", "child.Update", "grandchild.Update", "other.Update",
                                                 "parent.OnDestroy", "child.OnDestroy", "grandchild.OnDestroy",
                                                 "other.OnDestroy"}));
    EXPECT_EQ(scene().objectCount(), before - 4);
    EXPECT_FALSE(kept.get());
    journal.clear();
    Frames(1);
    EXPECT_TRUE(journal.empty());
}

// Removes another object from its OnDestroy: that one goes at the next removal step.
class Chain : public BehaviourOf<Chain> {
public:
    Ref<GameObject> next;
    void OnDestroy() override {
        Note("chain.OnDestroy");
        if (GameObject* o = next.get()) Destroy(*o);
    }
};

TEST_F(SceneBookkeepingTest, AnObjectMarkedByAnOnDestroyGoesNextFrame) {
    GameObject& first = scene().CreateObject("first");
    Ticker& second = Make("second");
    first.AddComponent<Chain>().next = second.gameObject();
    Frames(1);
    journal.clear();
    Destroy(first);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"second.Update", "chain.OnDestroy"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"second.Update", "second.OnDestroy"}));
}

TEST_F(SceneBookkeepingTest, DelayedRemovalsGoEachAtItsTime) {
    Ticker& a = Make("a");
    Ticker& b = Make("b");
    Ticker& c = Make("c");
    Frames(1);
    journal.clear();
    Destroy(a.gameObject(), 0.5f);
    Destroy(b.gameObject(), 0.1f);
    Destroy(c.gameObject(), 0.3f);
    Destroy(c.gameObject(), 0.2f);  // the earlier of two delays decides
    std::vector<std::string> removals;
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1);
        for (const std::string& line : journal)
            if (line.ends_with(".OnDestroy")) removals.push_back(line + "@" + std::to_string(frame));
        journal.clear();
    }
    EXPECT_EQ(removals, (std::vector<std::string>{"b.OnDestroy@6", "c.OnDestroy@12", "a.OnDestroy@30"}));
}

// Thousands of objects come and go, as in a long battle: whatever the lists went through, every
// tick and every find still goes in creation order, and the counts hold.
TEST_F(SceneBookkeepingTest, ManyRemovalsKeepCreationOrderAndCounts) {
    std::vector<Ticker*> live;
    int made = 0;
    auto make = [&] {
        Ticker& t = Make("t" + std::to_string(made++));
        t.gameObject().SetTag(made % 3 == 0 ? "Three" : "Other");
        live.push_back(&t);
    };
    for (int i = 0; i < 300; ++i) make();
    const size_t baseObjects = scene().objectCount() - live.size();
    for (int round = 0; round < 6; ++round) {
        // Remove two of every three, keep the rest, add new ones behind them.
        std::vector<Ticker*> kept;
        for (size_t i = 0; i < live.size(); ++i)
            if (i % 3 == 0)
                kept.push_back(live[i]);
            else
                Destroy(live[i]->gameObject());
        Frames(1);
        live = kept;
        for (int i = 0; i < 200; ++i) make();
        Frames(1);  // first ticks of the new ones
        journal.clear();
        Frames(1);
        std::vector<std::string> expected;
        for (Ticker* t : live) expected.push_back(t->name + ".Update");
        ASSERT_EQ(journal, expected) << "round " << round;
        std::vector<std::string> threes, found;
        for (Ticker* t : live)
            if (t->gameObject().CompareTag("Three")) threes.push_back(t->name);
        for (GameObject* o : scene().FindGameObjectsWithTag("Three")) found.push_back(o->name());
        ASSERT_EQ(found, threes) << "round " << round;
        ASSERT_EQ(scene().objectCount(), baseObjects + live.size());
        ASSERT_EQ(scene().FindWithTag("Three"), scene().Find(threes.front()));
    }
}

// Ends its own ticks from Update, or already in Awake.
class Finisher : public BehaviourOf<Finisher, Ticker> {
public:
    using BehaviourOf<Finisher, Ticker>::BehaviourOf;
    bool inAwake = false;
    bool afterFirst = false;
    void Awake() override {
        if (inAwake) EndUpdates();
    }
    void Update() override {
        Ticker::Update();
        if (afterFirst) EndUpdates();
    }
};

// A behaviour whose ticks have ended gets none again, wherever the lists it was in go: holes
// swept out around it, its object moved to the next scene; a copy of it starts ticking afresh.
TEST_F(SceneBookkeepingTest, EndedUpdatesStayEndedAndCopiesTickAgain) {
    std::vector<Ticker*> others;
    for (int i = 0; i < 150; ++i) others.push_back(&Make("o" + std::to_string(i)));
    auto& once = scene().CreateObject("once").AddComponent<Finisher>("once");
    once.afterFirst = true;
    GameObject early("early template");
    early.AddComponent<Finisher>("early").inAwake = true;
    scene().Instantiate(early);
    Ticker& last = Make("last");
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "once.Update"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "early.Start"), 1) << "only Update ends";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "early.Update"), 0);

    // Enough removals that the Update list is swept.
    for (Ticker* t : others) Destroy(t->gameObject());
    Frames(1);
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"last.Update"}));

    journal.clear();
    Finisher& copy = *scene().Instantiate(once.gameObject()).GetComponent<Finisher>();
    copy.name = "copy";
    copy.afterFirst = false;
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"copy.Start", "last.Update", "copy.Update", "last.Update", "copy.Update"}));

    journal.clear();
    DontDestroyOnLoad(once.gameObject());
    DontDestroyOnLoad(last.gameObject());
    eng.scenes().LoadScene(1);
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "once.Update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "last.Update"), 2);
}

// A suspended behaviour keeps its place in creation order: woken by a hook earlier in the pass it
// ticks in this very frame, woken by a later one in the next; it stays suspended while holes are
// swept out around it and when its object moves to the next scene, and a copy starts awake.
TEST_F(SceneBookkeepingTest, SuspendedUpdatesAreSkippedInTheirPlaceUntilResumed) {
    Ticker& first = Make("first");
    Ticker& middle = Make("middle");
    std::vector<Ticker*> others;
    for (int i = 0; i < 150; ++i) others.push_back(&Make("o" + std::to_string(i)));
    Ticker& last = Make("last");
    Frames(1);
    middle.SuspendUpdates();
    for (Ticker* t : others) Destroy(t->gameObject());
    Frames(1);  // the removals sweep the list's holes out
    journal.clear();
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "last.Update", "first.Update", "last.Update"}));
    EXPECT_TRUE(middle.updatesSuspended());

    journal.clear();
    first.onUpdate = [&] { middle.ResumeUpdates(); };
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "middle.Update", "last.Update"}));

    journal.clear();
    middle.SuspendUpdates();
    last.onUpdate = [&] { middle.ResumeUpdates(); };
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "last.Update", "first.Update", "middle.Update",
                                                 "last.Update"}));

    journal.clear();
    middle.SuspendUpdates();
    Ticker& copy = *scene().Instantiate(middle.gameObject()).GetComponent<Ticker>();
    copy.name = "copy";
    EXPECT_FALSE(copy.updatesSuspended());
    DontDestroyOnLoad(middle.gameObject());
    eng.scenes().LoadScene(1);
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "copy.Update"), 1) << "in the old scene's last frame";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "middle.Update"), 0);
    middle.ResumeUpdates();
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"middle.Update"}));
}

// Adds a sibling behaviour in its Awake, while Instantiate is taking the tree in.
class Grower : public BehaviourOf<Grower> {
public:
    void Awake() override {
        Note("grower.Awake");
        if (gameObject().behaviours().size() == 1) gameObject().AddComponent<Ticker>("grown");
    }
};

TEST_F(SceneBookkeepingTest, ABehaviourAddedByAnAwakeDuringInstantiateIsTakenInOnce) {
    GameObject tmpl("template");
    tmpl.AddComponent<Grower>();
    scene().Instantiate(tmpl);
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"grower.Awake", "grown.Start", "grown.Update", "grown.Update"}));
    EXPECT_EQ(scene().behaviourCount(), 2u);
}

}  // namespace
}  // namespace engine
