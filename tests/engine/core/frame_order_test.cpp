// The frame contract every behaviour relies on: hook order within a frame and across objects.
#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Records the hooks that behaviours receive as "name.hook" strings and compares the whole list, so
// a missing, extra or misplaced call fails the test. Journal writes through g_journal, which
// FrameOrderTest points at its own vector for the length of one test. Tests make objects, run
// frames with Frames, and clear the journal between steps so that an expectation covers only what
// came after. The last test reads no journal: it calls eng.Tick and compares frame, draw and time
// counts.
std::vector<std::string>* g_journal = nullptr;

class Journal : public BehaviourOf<Journal> {
public:
    explicit Journal(std::string n = "") : name(std::move(n)) {}
    std::string name;
    bool startRoutine = false;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override {
        Note("Start");
        if (startRoutine) StartRoutine(Tick());
    }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Waits before it notes, so the first entry comes a frame after the routine starts; the loop
    // has no exit, so it lives until something stops it.
    Routine Tick() {
        for (;;) {
            co_await WaitFrames(1);
            Note("Routine");
        }
    }
    void Note(const char* hook) {
        if (g_journal) g_journal->push_back(name + "." + hook);  // the fixture may be gone at teardown
    }
};

class FrameOrderTest : public EngineTest {
protected:
    FrameOrderTest() { g_journal = &journal; }
    // This body runs before the journal member is destroyed and before the base class takes the
    // engine down, so a hook called during that teardown finds a null pointer and not a dead
    // vector.
    ~FrameOrderTest() override { g_journal = nullptr; }
    std::vector<std::string> journal;
};

TEST_F(FrameOrderTest, AwakeAndOnEnableRunAtCreationStartBeforeFirstUpdateInCreationOrder) {
    scene().CreateObject("a").AddComponent<Journal>("a");
    scene().CreateObject("b").AddComponent<Journal>("b");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update",
                                                 "b.Update"}));
}

TEST_F(FrameOrderTest, RoutinesResumeAfterUpdateAndRemovalComesLast) {
    auto& a = scene().CreateObject("a");
    // AddComponent has already run Awake, but Start waits for the next frame, so the flag is still
    // set in time.
    a.AddComponent<Journal>("a").startRoutine = true;
    Frames(1);  // Start, Update
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.Routine"}));
    journal.clear();
    Destroy(a);
    EXPECT_TRUE(journal.empty()) << "removal waits for the end of the frame";
    Frames(1);
    // A destroyed object still gets its whole last frame, routine included, before OnDisable and
    // OnDestroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.Routine", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(FrameOrderTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    class Spawner : public BehaviourOf<Spawner> {
    public:
        bool done = false;
        void Update() override {
            // Without this the second frame would create another child and add its Awake and
            // OnEnable to the list.
            if (done) return;
            done = true;
            gameObject().scene()->CreateObject("child").AddComponent<Journal>("c");
        }
    };
    scene().CreateObject("s").AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "c.Update"}));
}

TEST_F(FrameOrderTest, InactiveObjectWaitsForActivationAndDisabledBehaviourGetsNoTicks) {
    auto& o = scene().CreateObject("o");
    // Must come before AddComponent: on an active object Awake and OnEnable would run right there.
    o.SetActive(false);
    auto& j = o.AddComponent<Journal>("o");
    Frames(2);
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"o.Start", "o.Update"}));
    journal.clear();
    j.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"o.OnDisable"}));
}

TEST_F(FrameOrderTest, DeactivatingAParentDisablesChildrenAndStopsTheirRoutines) {
    auto& parent = scene().CreateObject("p");
    auto& child = scene().CreateObject("c", &parent);
    auto& j = child.AddComponent<Journal>("c");
    j.startRoutine = true;
    Frames(2);
    ASSERT_EQ(j.routineCount(), 1u);
    journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // Checked before another frame runs: SetActive itself ends the routine, and the two frames
    // after it show that nothing resumes.
    EXPECT_EQ(j.routineCount(), 0u);
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

// The battle speed: a displayed frame is that many whole engine frames, each with the frame's
// time, drawn once; while time runs slow or stands it is one frame, so slow motion and pause
// look as they do at normal speed. The before-frame call comes before each engine frame.
TEST_F(FrameOrderTest, ADisplayedFrameAtSpeedTwoIsTwoWholeFramesDrawnOnce) {
    struct Case {
        float timeScale;
        uint64_t frames;
    };
    platform.SetRendersFrames(true);
    eng.SetFramesPerDisplay(2);
    int before = 0;
    eng.SetBeforeFrame([&] { ++before; });
    for (const Case& c : {Case{1, 2}, Case{0.3f, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.timeScale);
        Time::SetTimeScale(c.timeScale);
        const uint64_t frames = Time::frameCount();
        const int presented = platform.presentedFrames();
        const double time = Time::time();
        before = 0;
        eng.Tick(1.0 / 60);
        EXPECT_EQ(Time::frameCount() - frames, c.frames);
        EXPECT_EQ(before, static_cast<int>(c.frames));
        EXPECT_EQ(platform.presentedFrames() - presented, 1);
        // Scale 1 gives two frames, 2/60 s; 0.3 gives one, 0.005 s; 0 still counts a frame but
        // leaves the time where it was.
        EXPECT_NEAR(Time::time() - time, c.frames * c.timeScale / 60.0, 1e-6);
    }
    Time::SetTimeScale(1);
    // The callback holds a reference to the local before, while eng outlives this function body,
    // so it is taken out first.
    eng.SetBeforeFrame({});
    eng.SetFramesPerDisplay(0);
    EXPECT_EQ(eng.framesPerDisplay(), 1) << "never fewer than one";
}

}  // namespace
}  // namespace engine
