#include "game/menus/guild_purchase_button.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/data/global_data.h"
#include "game/menus/guild_manager.h"
#include "game/menus/menu_notice.h"
#include "game/texts/guide_texts.h"

namespace game {

void GuildPurchaseButton::Start() {
    guild_manager = GuildManager::guild_manager;
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    button = gameObject().GetComponent<engine::ui::Button>();
    if (auto* b = button.get())
        b->AddListener([self = engine::Ref<GuildPurchaseButton>(this)] {
            if (auto* p = self.get()) p->TaskOnClick();
        });
    // Too little to pay: the button says so instead of doing nothing.
    if (auto* b = button.get())
        b->onRefusedClick.AddListener([self = engine::Ref<GuildPurchaseButton>(this)] {
            if (auto* p = self.get()) p->Refused();
        });
    isOn = GlobalData::GetInt("Sound") != 0;
    UpdateButton();
}

void GuildPurchaseButton::OnEnable() {
    if (guild_manager.get()) UpdateButton();
}

void GuildPurchaseButton::UpdateButton() {
    gold = GlobalData::GetInt("Gold");
    gems = GlobalData::GetInt("Gems");
    const GuildManager* guild = guild_manager.get();
    auto* b = button.get();
    if (!guild || !b) return;
    // A price of 0 (the Archer, a kind outside the price table) is always affordable.
    b->interactable = guild->unit_lvl > 0 ? gems >= guild->unit_lvl : gold >= guild->GetUnitGoldCost();
}

void GuildPurchaseButton::Refused() {
    const GuildManager* guild = guild_manager.get();
    if (!guild) return;
    // An owned kind is upgraded with gems, a new one bought with gold.
    MenuNotice::Say(GuideTexts::Get(guild->unit_lvl > 0 ? "NotEnoughGems" : "NotEnoughGold"));
}

void GuildPurchaseButton::TaskOnClick() {
    // The price is checked again at the click: the sheet refreshes this button only when it is
    // shown, so a click from code that switches the kind behind the open sheet (the shade stops
    // a finger from doing it) would otherwise buy at the previous kind's price, even below zero.
    UpdateButton();
    if (const auto* b = button.get(); b && !b->interactable) return;
    if (isOn)
        if (auto* sound = audio_s.get()) sound->Play();
    if (auto* fade = fade_obj.get()) fade->SetTrigger(fade_activate);
    if (auto* guild = guild_manager.get()) guild->BuyOrUpgradeUnit();
    UpdateButton();
}

}  // namespace game
