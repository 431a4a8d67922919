// Objects, templates and copies, weak references, published instances and scene loads.
#include <memory>

#include "engine/core/object_api.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Small behaviours are put on scene objects or on free-standing templates, then copied, removed or
// carried to another scene, and the tests check which object each reference ends up naming.
// Identity is compared by address, since a copy holds equal values. Destroy only marks an object,
// so tests step a frame before they expect references to read none. Templates are built outside
// the scene, run no hooks and are not in its object count. Tests that compare values set them on
// the original before copying.
class Health : public BehaviourOf<Health> {
public:
    float value = 10;
    int awakeCalls = 0;
    Ref<GameObject> weapon;  // a child of the same tree
    Ref<Health> rival;       // an object outside the tree
    void Awake() override { ++awakeCalls; }
};

// Publishes itself the way the battle's managers do: a static weak reference.
class Manager : public BehaviourOf<Manager> {
public:
    // Static, so it outlives the object it names. Being weak, it reads none once that object is
    // removed, and the class needs no OnDestroy to clear it.
    static inline Ref<Manager> instance;
    void Awake() override { instance = this; }
};

using ObjectModelTest = EngineTest;

// Reaches a behaviour of its own object through a ref and a shortcut kept beside it.
class Holder : public BehaviourOf<Holder> {
public:
    Ref<Health> target;
    OwnBehaviourCache<Health> found;
    // Hands over the ref and the present owner on each call, so the answer can follow a retargeted
    // ref, and a copied holder is looked up on its own object.
    Health* Look() { return found.Get(target, gameObject()); }
};

// The shortcut answers what the ref answers, whatever happened to the ref or to its target since
// the last look: copies of a live object, the ref pointed elsewhere, its target removed.
TEST_F(ObjectModelTest, AShortcutToAnOwnBehaviourAnswersWhatItsRefAnswers) {
    GameObject& a = scene().CreateObject("a");
    Health& aHealth = a.AddComponent<Health>();
    Holder& holder = a.AddComponent<Holder>();
    holder.target = aHealth;
    ASSERT_EQ(holder.Look(), &aHealth);

    GameObject& b = scene().Instantiate(a);  // a copy of the live object, shortcut taken
    Holder& bHolder = *b.GetComponent<Holder>();
    Health& bHealth = *b.GetComponent<Health>();
    EXPECT_EQ(bHolder.Look(), &bHealth) << "a copy must not use the original's shortcut";

    GameObject& c = scene().CreateObject("c");
    Health& cHealth = c.AddComponent<Health>();
    holder.target = cHealth;  // another object's behaviour
    EXPECT_EQ(holder.Look(), &cHealth);
    Destroy(c);
    Frames(1);
    EXPECT_EQ(holder.Look(), nullptr) << "a removed target reads as none";

    // Back to the own behaviour after a foreign and a removed target: an earlier answer of none
    // must not stick.
    holder.target = aHealth;
    EXPECT_EQ(holder.Look(), &aHealth);
    holder.target.Reset();
    EXPECT_EQ(holder.Look(), nullptr);
}

TEST_F(ObjectModelTest, RefReadsNoneOnlyAfterTheObjectIsRemoved) {
    auto& o = scene().CreateObject("unit");
    auto& h = o.AddComponent<Health>();
    Ref<GameObject> objRef(o);
    Ref<Health> hRef(h);
    auto& bystander = scene().CreateObject("bystander");
    Destroy(o);
    EXPECT_TRUE(objRef) << "still there until the end of the frame";
    EXPECT_TRUE(hRef.alive());
    // The object passed in only helps the lookup; it does not filter. The same target comes back
    // from its own object and, below, from an unrelated one.
    EXPECT_EQ(hRef.getOn(o), &h) << "read through the object the caller holds";
    EXPECT_EQ(hRef.getOn(bystander), &h) << "another object: looked up as usual";
    Frames(1);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(hRef);
    EXPECT_FALSE(hRef.alive());
    EXPECT_FALSE(objRef.alive());
    EXPECT_EQ(hRef.get(), nullptr);
    // A new object may reuse the slot; the old handle must not see it.
    auto& again = scene().CreateObject("other");
    // Gives the new object the same kind of behaviour, so a handle that matched by slot and type
    // alone would wrongly find it.
    again.AddComponent<Health>();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(hRef);
    EXPECT_FALSE(hRef.alive());
    EXPECT_EQ(hRef.getOn(again), nullptr) << "the slot's new object is not the old target";
    EXPECT_FALSE(Ref<Health>().alive());
    EXPECT_EQ(Ref<Health>().getOn(again), nullptr);
}

TEST_F(ObjectModelTest, TemplatesRunNoHooksAndInstantiateCopiesTheirValues) {
    GameObject tmpl("Warrior");
    tmpl.SetTag("Ally");
    auto& th = tmpl.AddComponent<Health>();
    th.value = 42;
    GameObject& sword = tmpl.AddChild("Sword");
    th.weapon = sword;
    EXPECT_EQ(th.awakeCalls, 0);
    // The template's Sword child is copied too, and the weapon ref, which named the template's
    // child, must name the new one.
    GameObject& copy = scene().Instantiate(tmpl, Vec3{1, 2, 3});
    auto* h = copy.GetComponent<Health>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->value, 42);
    // The template's count of 0 is copied, then the copy's own Awake raises it to 1.
    EXPECT_EQ(h->awakeCalls, 1);
    EXPECT_EQ(copy.tag(), "Ally");
    EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(th.awakeCalls, 0);
    ASSERT_EQ(copy.transform().childCount(), 1u);
    EXPECT_EQ(h->weapon.get(), copy.transform().GetChild(0));
    EXPECT_EQ(copy.transform().GetChild(0)->scene(), &scene());
}

TEST_F(ObjectModelTest, CopyingALiveObjectTakesCurrentFieldValuesAndRedirectsInnerRefs) {
    auto& outsider = scene().CreateObject("rival").AddComponent<Health>();
    auto& root = scene().CreateObject("unit");
    auto& sword = scene().CreateObject("Sword", &root);
    sword.transform().localPosition = {0.5f, 0, 0};
    auto& h = root.AddComponent<Health>();
    h.value = 3;  // changed at run time
    h.weapon = sword;
    h.rival = outsider;
    // Switched off on the child alone, to show that a copy keeps each object's own active flag.
    sword.SetActive(false);

    GameObject& copy = scene().Instantiate(root);
    auto* ch = copy.GetComponent<Health>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->value, 3);
    ASSERT_EQ(copy.transform().childCount(), 1u);
    GameObject* copiedSword = copy.transform().GetChild(0);
    EXPECT_EQ(ch->weapon.get(), copiedSword) << "a ref inside the tree points at the copy";
    EXPECT_EQ(ch->rival.get(), &outsider) << "a ref outside the tree is kept";
    EXPECT_FALSE(copiedSword->activeSelf());
    EXPECT_FLOAT_EQ(copiedSword->transform().localPosition.x, 0.5f);
}

TEST_F(ObjectModelTest, PublishedInstanceIsClearedWhenItsObjectGoesAndNewSceneSeesNoOldManager) {
    scene().CreateObject("manager").AddComponent<Manager>();
    ASSERT_TRUE(Manager::instance);
    eng.scenes().LoadScene(1);
    Frames(1);
    EXPECT_FALSE(Manager::instance);
}

TEST_F(ObjectModelTest, FindByTagSkipsInactiveAndRemovedObjects) {
    auto& a = scene().CreateObject("a");
    a.SetTag("Enemy");
    auto& b = scene().CreateObject("b");
    b.SetTag("Enemy");
    auto& c = scene().CreateObject("c");
    c.SetTag("Enemy");
    c.SetActive(false);
    EXPECT_EQ(FindGameObjectsWithTag("Enemy").size(), 2u);
    // No frame is stepped here: finds skip a marked object at once, although refs to it still hold
    // until the frame ends.
    Destroy(a);
    EXPECT_EQ(FindWithTag("Enemy"), &b);
    EXPECT_EQ(FindWithTag("Ally"), nullptr);
}

// A tag set by name, made elsewhere as a handle, or copied with its object is one handle; names
// that differ (also only in case) are different tags, and a fresh object is "Untagged".
TEST_F(ObjectModelTest, TagsOfOneNameAreOneHandleWhereverTheyAreMade) {
    const Tag ally = Tag::Of("Ally");
    GameObject tmpl("Warrior");
    EXPECT_EQ(tmpl.tag(), "Untagged");
    EXPECT_TRUE(tmpl.CompareTag(Tag()));
    tmpl.SetTag(std::string("Al") + "ly");  // a name built at run time, not the same literal
    EXPECT_TRUE(tmpl.CompareTag(ally));
    EXPECT_EQ(scene().Instantiate(tmpl, Vec3{}).tagHandle(), ally);
    for (std::string_view other : {"ally", "Ally ", "Enemy", "Untagged"}) {
        EXPECT_FALSE(Tag::Of(other) == ally) << other;
        EXPECT_FALSE(tmpl.CompareTag(Tag::Of(other))) << other;
    }
    EXPECT_EQ(&Tag::Of("Ally").name(), &ally.name()) << "the name is stored once";
}

TEST_F(ObjectModelTest, ObjectsMarkedToSurviveMoveToTheNextScene) {
    auto& music = scene().CreateObject("Music");
    auto& m = music.AddComponent<Health>();
    m.value = 7;
    DontDestroyOnLoad(music);
    Ref<Health> mRef(m);
    // The unmarked control object: it must go with the old scene while the marked one stays.
    Ref<GameObject> other(scene().CreateObject("left behind"));
    eng.scenes().LoadScene(1);
    Frames(1);
    EXPECT_EQ(eng.scenes().activeIndex(), 1);
    // The ref was taken before the load, so it holds only if the very same object moved over
    // rather than a copy of it.
    ASSERT_TRUE(mRef);
    EXPECT_EQ(mRef->value, 7);
    EXPECT_EQ(mRef->gameObject().scene(), eng.scenes().activeScene());
    EXPECT_FALSE(other);
    Frames(2);  // the survivor keeps ticking in its new scene
}

TEST_F(ObjectModelTest, AsyncLoadReportsProgressThenDone) {
    auto op = eng.scenes().LoadSceneAsync(1);
    // Below any real progress, so a first report of 0 passes the check that progress never falls.
    float last = -1;
    int frames = 0;
    // The cap of 20 frames turns a load that never finishes into a failed test instead of a hang.
    while (!op->isDone && frames < 20) {
        Frames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    // The load must be spread over several frames, not done within the first.
    EXPECT_GT(frames, 1);
    EXPECT_EQ(eng.scenes().activeIndex(), 1);
}

TEST_F(ObjectModelTest, TransformsComposeThroughParents) {
    auto& parent = scene().CreateObject("p");
    parent.transform().localPosition = {10, 0, 5};
    parent.transform().localRotation = 90;
    parent.transform().localScale = {2, 2};
    auto& child = scene().CreateObject("c", &parent);
    child.transform().localPosition = {1, 0, -1};
    const Vec3 w = child.transform().position();
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2) and
    // moves by (10, 0) to (10, 2). The tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Depth is only added, 5 + -1 = 4; the scale and the rotation leave it alone.
    EXPECT_FLOAT_EQ(w.z, 4);
    // Sets a world position, so the parent's transform has to be undone: the local x and y become
    // (0, 5), which scales to (0, 10), turns to (-10, 0) and lands on 0 after the offset.
    child.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 0, 1e-5);
    EXPECT_EQ(parent.transform().Find("c"), &child);
}

// Copies of one original share nothing: a copy made after the original grew has all of it, and
// the members of a copy can go in any order while the rest (and the other copies) stay whole.
TEST_F(ObjectModelTest, CopiesOfAGrowingTemplateStayWholeWhileTheirMembersGoOneByOne) {
    // One round removes a piece before its root, the other removes the whole tree at once.
    for (bool childFirst : {true, false}) {
        SCOPED_TRACE(childFirst);
        GameObject tmpl("Warrior");
        tmpl.AddComponent<Health>().value = 1;
        tmpl.AddChild("Sword").AddComponent<Health>().value = 2;
        GameObject& small = scene().Instantiate(tmpl);
        // Grows the template after the first copy was made. The pieces get 10 to 13 and sit at
        // child indexes 1 to 4 behind Sword, hence 9 + index in the check below.
        for (int i = 0; i < 4; ++i) tmpl.AddChild("Piece").AddComponent<Health>().value = 10.0f + i;
        tmpl.AddComponent<Manager>();
        GameObject& grown = scene().Instantiate(tmpl);
        GameObject& again = scene().Instantiate(tmpl);
        for (GameObject* copy : {&grown, &again}) {
            ASSERT_EQ(copy->transform().childCount(), 5u);
            EXPECT_EQ(copy->behaviourCount(), 2u);
            for (size_t i = 1; i < 5; ++i)
                EXPECT_EQ(copy->transform().GetChild(i)->GetComponent<Health>()->value, 9.0f + static_cast<float>(i));
        }
        // The early copy must not gain the children its template got later.
        ASSERT_EQ(small.transform().childCount(), 1u);

        Ref<Health> grownRoot(grown.GetComponent<Health>());
        Ref<Health> grownPiece(grown.transform().GetChild(3)->GetComponent<Health>());
        // The same piece in the sibling copy: index 3 was made with i = 2, so it holds 12, and it
        // must still do so after the other copy is gone.
        Ref<Health> againPiece(again.transform().GetChild(3)->GetComponent<Health>());
        if (childFirst) {
            Destroy(*grown.transform().GetChild(3));
            Frames(1);
            EXPECT_FALSE(grownPiece);
            ASSERT_TRUE(grownRoot);
            EXPECT_EQ(grownRoot->value, 1);
            EXPECT_EQ(grown.transform().childCount(), 4u);
        }
        Destroy(grown);
        Frames(1);
        EXPECT_FALSE(grownRoot);
        EXPECT_FALSE(grownPiece);
        ASSERT_TRUE(againPiece);
        EXPECT_EQ(againPiece->value, 12);
        EXPECT_EQ(small.GetComponent<Health>()->value, 1);
        Destroy(small);
        Destroy(again);
        Frames(1);
        // Only scene objects count, so this reaches zero while the template is still alive, and
        // the next round starts from an empty scene.
        EXPECT_EQ(scene().objectCount(), 0u);
    }
}

TEST_F(ObjectModelTest, DestroyingAParentRemovesItsChildren) {
    auto& parent = scene().CreateObject("p");
    // Only the parent is destroyed below, so this ref shows whether removal reaches down the tree.
    Ref<GameObject> child(scene().CreateObject("c", &parent));
    Destroy(parent);
    Frames(1);
    EXPECT_FALSE(child);
    EXPECT_EQ(scene().objectCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class LoadsInUpdate : public BehaviourOf<LoadsInUpdate> {
public:
    void Update() override {
        // Must not free this object while its own hook runs (ASan watches).
        Engine::current().scenes().LoadSceneNow(1);
        // The write is itself the check: had the load freed this object at once, it would touch
        // freed memory.
        touchedAfter = true;
    }
    bool touchedAfter = false;
};

TEST_F(ObjectModelTest, AnImmediateLoadAskedForInsideAFrameWaitsForTheEndOfIt) {
    scene().CreateObject("loader").AddComponent<LoadsInUpdate>();
    Frames(1);
    // One frame is enough: the load waits for the end of the frame that asked for it, not for the
    // next one.
    EXPECT_EQ(eng.scenes().activeIndex(), 1);
}

}  // namespace
}  // namespace engine
