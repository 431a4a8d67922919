/*
 * Runs one unit card from its stored slot to the lane buttons. Awake gathers the children and
 * components, reads the unit name and looks up its cost; Start finds the controller, then either
 * empties the card or loads its picture and greys it. From then on Update compares the
 * controller's mana with the cost and flips the card when the answer changes, while a click hands
 * the choice to the controller. They share isActive: colour, outline and button follow it through
 * ButtonCondition.
 */
#include "game/battle/control/default_unit_button.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/control/default_ally_spawn_manager.h"
#include "game/battle/control/default_game_controller.h"
#include "game/data/global_data.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/button_click_animation.h"

namespace game {
namespace {

// Lookups go by exact text, so a new kind needs the same spelling here, in kAvatars and in the
// stored slot.
struct UnitCost {
    std::string_view unit_class;
    int cost;
};
// Fixed per kind: the unit's level does not change it.
// Megumi is ours: the guild sells her for 11000 gold, between the Shieldman (10000, cost 20)
// and the Dark Knight (11500, cost 30), and her bolts hit as hard as a Tinker's turret line.
constexpr std::array<UnitCost, 14> kCosts{{
    {"Warrior", 8},
    {"Thief", 10},
    {"Archer", 12},
    {"Ninja", 15},
    {"Knight", 15},
    {"Paladin", 17},
    {"Steel Bat", 17},
    {"Gunslinger", 17},
    {"Shieldman", 20},
    {"Elf Maiden", 20},
    {"Tinker", 25},
    {"Necromancer", 25},
    {"Dark Knight", 30},
    {"Megumi", 25},
}};

// Each row carries its own sprite index, so the row order is free, but the index must match the
// order of the controller's units_avatars.
constexpr std::array<UnitAvatarPlacement, 14> kAvatars{{
    {"Warrior", 0, {70, 80}, 1.0f, {0, 15.6f}},
    {"Archer", 1, {90, 70}, 1.0f, {-7, 11}},
    {"Thief", 2, {100, 70}, 0.95f, {0, 10}},
    {"Knight", 3, {70, 80}, 1.0f, {0, 16.5f}},
    {"Ninja", 4, {100, 70}, 1.0f, {-12, 10.9f}},
    {"Paladin", 5, {70, 70}, 1.1f, {0, 14}},
    {"Necromancer", 6, {100, 70}, 1.05f, {-4.5f, 13.5f}},
    {"Elf Maiden", 7, {100, 100}, 0.9f, {-4.7f, 11.4f}},
    {"Gunslinger", 8, {100, 80}, 1.0f, {0, 15.7f}},
    {"Dark Knight", 9, {140, 100}, 0.8f, {0, 15.4f}},
    {"Steel Bat", 10, {90, 80}, 1.0f, {0, 15.6f}},
    {"Tinker", 11, {90, 80}, 1.0f, {0, 15.9f}},
    {"Shieldman", 12, {90, 100}, 0.95f, {-5.8f, 22.45f}},
    {"Megumi", 13, {90, 90}, 0.95f, {0, 15}},
}};
constexpr UnitAvatarPlacement kNoAvatar{"", 0, {0, 0}, 1.0f, {0, 17.5f}};

// A stronger, faster pulse than a plain button's.
constexpr float kPulseSize = 0.31f;
constexpr float kPulseSpeed = 0.06f;

constexpr uint8_t kGrey = 120;

}  // namespace

// Scans for an exact match: "Archer" gives 12, "archer" gives 0. A cost of 0 is affordable from
// zero mana on, so a kind that has a template needs a row.
int DefaultUnitButton::CostOf(std::string_view unit_class) {
    for (const UnitCost& row : kCosts)
        if (row.unit_class == unit_class) return row.cost;
    return 0;
}

UnitAvatarPlacement DefaultUnitButton::AvatarOf(std::string_view unit_class) {
    for (const UnitAvatarPlacement& row : kAvatars)
        if (row.unit_class == unit_class) return row;
    return kNoAvatar;
}

void DefaultUnitButton::Awake() {
    engine::Transform& t = transform();
    outline = t.GetChild(0);
    if (engine::GameObject* avatar = t.GetChild(1)) unit_avatar = avatar->GetComponent<engine::ui::Image>();
    if (engine::GameObject* cost = t.GetChild(2)) txt_unit_cost = cost->GetComponent<engine::ui::Label>();
    btn_animation = gameObject().GetComponent<ButtonClickAnimation>();
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    button = gameObject().GetComponent<engine::ui::Button>();
    // The listener keeps a Ref and asks it for the card on each click, so a click does nothing
    // once the Ref yields null.
    if (auto* b = button.get())
        b->AddListener([self = engine::Ref<DefaultUnitButton>(this)] {
            if (DefaultUnitButton* card = self.get()) card->TaskOnClick();
        });

    unit_name = CheckSlot();
    // Must follow CheckSlot, because GetCost looks up unit_name.
    unit_cost = GetCost();
    if (auto* label = txt_unit_cost.get()) label->text = std::to_string(unit_cost);
    if (auto* pulse = btn_animation.get()) {
        pulse->size = kPulseSize;
        pulse->anim_speed = kPulseSpeed;
    }
    if (unit_name.empty()) MakeEmpty();
}

// Start may call this after Awake has already shown a cost, so name, cost and label are all
// cleared again. isActive is left as it was; the empty name is what makes TaskOnClick return.
void DefaultUnitButton::MakeEmpty() {
    unit_name.clear();
    unit_cost = 0;
    if (auto* label = txt_unit_cost.get()) label->text.clear();
    if (auto* b = button.get()) b->interactable = false;
    SetEnabled(false);
}

void DefaultUnitButton::Start() {
    game_controller = DefaultGameController::default_controller;
    audio_manager = AudioManager::instance;
    const AudioManager* sound = audio_manager.get();
    // Read once: a later change of the sound setting does not reach this card.
    isOn = sound && sound->isOn;
    // A slot naming a kind this battle cannot create (an old or edited store) is an empty slot:
    // a card that could be clicked would charge mana for nothing.
    const DefaultGameController* controller = game_controller.get();
    const DefaultAllySpawnManager* spawner = controller ? controller->spawn_manager.get() : nullptr;
    if (!spawner || !spawner->FindTemplate(unit_name)) {
        MakeEmpty();
        return;
    }
    LoadImage();
    // isActive begins as true, so this first flip turns the card grey. A Warrior card (cost 8)
    // facing 10 mana then lights up on its first Update, with the pulse and, if sound is on, the
    // sound.
    ButtonCondition();
}

// Acts only when affordability and isActive disagree, so sound and pulse come once per crossing.
// An Archer card (cost 12) stays grey at 11.9 mana, lights at 12 and greys again when the mana
// drops below 12.
void DefaultUnitButton::Update() {
    const DefaultGameController* controller = game_controller.get();
    if (!controller) return;
    if (controller->CurrentMana >= static_cast<float>(unit_cost)) {
        if (!isActive) {
            if (isOn) PlaySound(0.7f, 0.6f);
            ButtonCondition();
        }
    } else if (isActive) {
        ButtonCondition();
    }
}

// Flips the state instead of setting it, so a caller must first know that the state is wrong; one
// call too many would grey an affordable card.
void DefaultUnitButton::ButtonCondition() {
    isActive = !isActive;
    if (isActive) {
        ChangeColor(255, 255, 255, 255);
        PlayAnim();
    } else {
        ChangeColor(kGrey, kGrey, kGrey, 255);
        if (engine::GameObject* o = outline.get()) o->SetActive(false);
    }
    if (auto* b = button.get()) b->interactable = isActive;
}

void DefaultUnitButton::TaskOnClick() {
    DefaultGameController* controller = game_controller.get();
    if (!isActive || unit_name.empty() || !controller) return;
    // The card's state follows the mana once a frame; a summon or boost earlier in the same
    // frame may already have taken what this card needs.
    if (controller->CurrentMana < static_cast<float>(unit_cost)) return;
    if (isOn) PlaySound(1, 1);
    // A second click on the chosen kind skips this and only toggles the outline and lane buttons
    // below.
    if (controller->ChoosedUnit != unit_name) controller->PrepareAllyUnit(unit_name, unit_cost, *this);
    engine::GameObject* o = outline.get();
    // The outline doubles as the record of whether the lanes are open: hidden, the click shows it
    // and passes true; shown, it hides it and passes false. It is read after PrepareAllyUnit, so a
    // change made by that call counts.
    const bool shown = o && o->activeSelf();
    if (o) o->SetActive(!shown);
    controller->SpawnButtonsCondition(!shown);
}

void DefaultUnitButton::LoadImage() {
    const UnitAvatarPlacement row = AvatarOf(unit_name);
    engine::ui::Image* image = unit_avatar.get();
    if (!image) return;
    if (auto* rect = image->gameObject().GetComponent<engine::ui::RectTransform>()) rect->size = row.size;
    engine::Transform& t = image->transform();
    t.localScale = {row.scale, row.scale};
    t.localPosition.x = row.position.x;
    t.localPosition.y = row.position.y;
    const DefaultGameController* controller = game_controller.get();
    // An index past the end keeps the image's present sprite; Megumi's 13 needs at least 14
    // entries in the list.
    if (controller && row.index >= 0 && static_cast<size_t>(row.index) < controller->units_avatars.size())
        image->sprite = controller->units_avatars[static_cast<size_t>(row.index)];
}

void DefaultUnitButton::ChangeColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const engine::Color tint = engine::Color::FromBytes(r, g, b, a);
    if (auto* image = unit_avatar.get()) image->color = tint;
    if (auto* label = txt_unit_cost.get()) label->color = tint;
}

// The object's name is the store key, so renaming the object makes the card read another slot.
std::string DefaultUnitButton::CheckSlot() const { return GlobalData::GetString(gameObject().name()); }

int DefaultUnitButton::GetCost() const { return CostOf(unit_name); }

void DefaultUnitButton::PlayAnim() {
    if (auto* pulse = btn_animation.get()) pulse->isAnimated = true;
}

void DefaultUnitButton::PlaySound(float volume, float pitch) {
    auto* source = audio_s.get();
    if (!source) return;
    source->volume = volume;
    source->pitch = pitch;
    source->Play();
}

}  // namespace game
