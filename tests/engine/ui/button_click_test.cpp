// Touches against the interface: the topmost element that catches touches decides, and a
// button clicks when the finger that pressed it lifts over it.
#include "engine/core/object_api.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using testing::UiTest;

class ButtonClickTest : public UiTest {
protected:
    // Two overlapping buttons: `below` first, `above` later in the hierarchy (drawn on top).
    ButtonClickTest() {
        below = &AddButton("Below", {400, 300}, {200, 100}, belowClicks);
        above = &AddButton("Above", {450, 300}, {200, 100}, aboveClicks);
    }
    static constexpr Vec2 kOverlap{450, 300}, kBelowOnly{320, 300}, kNowhere{1000, 600};
    int belowClicks = 0, aboveClicks = 0;
    ui::Button* below = nullptr;
    ui::Button* above = nullptr;
};

TEST_F(ButtonClickTest, TheTopmostButtonUnderTheFingerGetsTheClick) {
    Tap(kOverlap);
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    Tap(kBelowOnly);
    EXPECT_EQ(belowClicks, 1);
    Tap(kNowhere);
    EXPECT_EQ(aboveClicks + belowClicks, 2);
}

TEST_F(ButtonClickTest, ANonInteractableButtonBlocksWithoutClickingAndAnswersTheTap) {
    int refused = 0;
    above->onRefusedClick.AddListener([&] { ++refused; });
    above->interactable = false;
    Tap(kOverlap);
    EXPECT_EQ(aboveClicks, 0);
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(eng.ui().IsPointerOverUi(kOverlap));
    EXPECT_FALSE(above->isPressed()) << "a refused press does not tint as pressed";
    // A press that began while it could act and lifts after it no longer can: neither.
    above->interactable = true;
    Press(kOverlap);
    above->interactable = false;
    Release(kOverlap);
    EXPECT_EQ(aboveClicks, 0);
    EXPECT_EQ(refused, 1);
    // From code as from a finger.
    EXPECT_FALSE(above->Click());
    EXPECT_EQ(refused, 2);
}

TEST_F(ButtonClickTest, HiddenButtonsAreNotHitAndLetTheTouchThrough) {
    struct Case {
        const char* what;
        void (*hide)(ui::Button&);
    };
    const Case cases[] = {
        {"inactive object", [](ui::Button& b) { b.gameObject().SetActive(false); }},
        {"inactive parent", [](ui::Button& b) { b.gameObject().transform().parent()->SetActive(false); }},
        {"disabled button and image", [](ui::Button& b) {
             b.SetEnabled(false);
             b.gameObject().GetComponent<ui::Image>()->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh top button inside its own group each time.
        GameObject& group = Element(std::string("Group ") + c.what, {0, 0}, {0, 0});
        group.GetComponent<ui::RectTransform>()->StretchToParent();
        int topClicks = 0;
        ui::Button& top = AddButton("Top", {450, 300}, {200, 100}, topClicks, &group);
        top.gameObject().GetComponent<ui::RectTransform>()->SetAnchor({0, 0});
        const int before = aboveClicks;
        c.hide(top);
        Tap(kOverlap);
        EXPECT_EQ(topClicks, 0);
        EXPECT_EQ(aboveClicks, before + 1);
        group.SetActive(false);
    }
}

TEST_F(ButtonClickTest, APanelImageOverAButtonBlocksIt) {
    GameObject& panel = Element("Panel", {640, 360}, {1280, 720});
    auto& image = panel.AddComponent<ui::Image>();
    Tap(kOverlap);
    EXPECT_EQ(aboveClicks + belowClicks, 0);
    // A picture that lets touches through does not block.
    image.raycastTarget = false;
    Tap(kOverlap);
    EXPECT_EQ(aboveClicks, 1);
    // Nor does a label: captions never swallow taps unless asked to.
    panel.AddComponent<ui::Label>("Paused");
    Tap(kOverlap);
    EXPECT_EQ(aboveClicks, 2);
}

TEST_F(ButtonClickTest, ReleasingOutsideOrOverAnotherButtonDoesNotClick) {
    Press(kOverlap);
    EXPECT_TRUE(above->isPressed());
    Release(kNowhere);
    Press(kOverlap);
    Release(kBelowOnly);
    EXPECT_EQ(aboveClicks + belowClicks, 0);
    // Sliding out and back in before lifting still clicks.
    Press(kOverlap);
    eng.InjectFinger({FingerEvent::Kind::Move, 0, kNowhere});
    Frames(1);
    EXPECT_FALSE(above->isPressed());
    eng.InjectFinger({FingerEvent::Kind::Move, 0, kOverlap});
    Frames(1);
    EXPECT_TRUE(above->isPressed());
    Release(kOverlap);
    EXPECT_EQ(aboveClicks, 1);
}

TEST_F(ButtonClickTest, ATapWithinOneFrameClicksOnce) {
    eng.InjectFinger({FingerEvent::Kind::Down, 0, kOverlap});
    eng.InjectFinger({FingerEvent::Kind::Up, 0, kOverlap});
    Frames(3);
    EXPECT_EQ(aboveClicks, 1);
}

TEST_F(ButtonClickTest, TwoFingersClickTwoButtons) {
    Press(kOverlap, 1);
    Press(kBelowOnly, 2);
    eng.InjectFinger({FingerEvent::Kind::Up, 1, kOverlap});
    eng.InjectFinger({FingerEvent::Kind::Up, 2, kBelowOnly});
    Frames(1);
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(ButtonClickTest, AButtonMadeNonInteractableOrHiddenWhilePressedDoesNotClick) {
    Press(kOverlap);
    above->interactable = false;
    Release(kOverlap);
    above->interactable = true;
    Press(kOverlap);
    above->gameObject().SetActive(false);
    Release(kOverlap);
    EXPECT_EQ(aboveClicks, 0);
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(ButtonClickTest, ClickFromCodeFiresListenersInOrderOnlyWhenItCould) {
    std::vector<int> calls;
    above->onClick.RemoveAllListeners();
    above->AddListener([&] { calls.push_back(1); });
    above->AddListener([&] { calls.push_back(2); });
    EXPECT_TRUE(above->Click());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    above->interactable = false;
    EXPECT_FALSE(above->Click());
    above->interactable = true;
    above->SetEnabled(false);
    EXPECT_FALSE(above->Click());
    above->SetEnabled(true);
    above->gameObject().SetActive(false);
    EXPECT_FALSE(above->Click());
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ButtonClickTest, AListenerMayDestroyItsButtonChangeListenersOrLoadAScene) {
    // Destroying the button and changing its listeners from inside a click.
    int later = 0;
    above->onClick.RemoveAllListeners();
    above->AddListener([this] {
        Destroy(above->gameObject());
        above->onClick.RemoveAllListeners();
        above->AddListener([] {});
    });
    above->AddListener([&later] { ++later; });
    Tap(kOverlap);
    EXPECT_EQ(later, 1);  // the click already under way finishes
    Frames(1);
    EXPECT_EQ(scene().Find("Above"), nullptr);
    Tap(kOverlap);
    EXPECT_EQ(belowClicks, 1);

    // Replacing the whole scene from a click: the load waits for the end of the frame, so the
    // rest of the click runs on a scene that is still whole.
    int afterLoad = 0;
    below->AddListener([this] { eng.scenes().LoadSceneNow(1); });
    below->AddListener([&afterLoad] { ++afterLoad; });
    Tap(kBelowOnly);
    Frames(1);
    EXPECT_EQ(afterLoad, 1);
    EXPECT_EQ(eng.scenes().activeScene()->buildIndex(), 1);
    Frames(2);
}

TEST_F(ButtonClickTest, AChildOfAButtonCarriesItsClickAndItsCopyClicksOnItsOwn) {
    GameObject& icon = Element("Icon", {0, 0}, {50, 50}, &below->gameObject());
    icon.AddComponent<ui::Image>();
    Tap(kBelowOnly);
    EXPECT_EQ(belowClicks, 1);

    // A listener capturing a ref to its own button follows the copy.
    int copyClicks = 0;
    ui::Button& original = AddButton("Original", {1000, 100}, {100, 100}, copyClicks);
    const Ref<ui::Button> self(original);
    std::vector<ui::Button*> seen;
    original.AddListener([self, &seen] { seen.push_back(self.get()); });
    GameObject& copy = scene().Instantiate(original.gameObject(), canvasObject);
    copy.transform().localPosition = {1000, 300, 0};
    Frames(1);
    Tap({1000, 300});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], copy.GetComponent<ui::Button>());
}

TEST_F(ButtonClickTest, PointerOverUiFollowsWhatCatchesTouches) {
    EXPECT_TRUE(eng.ui().IsPointerOverUi(kOverlap));
    EXPECT_FALSE(eng.ui().IsPointerOverUi(kNowhere));
    canvasObject->SetActive(false);
    EXPECT_FALSE(eng.ui().IsPointerOverUi(kOverlap));
}

}  // namespace
}  // namespace engine
