#pragma once
// The unit sheet's story and perk list for the kind the guild has chosen. It follows the guild's
// choice at every call and reads the language from the store itself (not from the catalogue):
// Russian only for exactly "ru", English for anything else, so a damaged setting still reads.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class GuildManager;

class GuildUnitInfo : public engine::BehaviourOf<GuildUnitInfo> {
public:
    engine::Ref<GuildManager> guild_manager;  // the published guild, taken on first tick
    std::string language;                      // "Language", read on first tick

    void Start() override;

    // The story / perk list of the guild's ChoosedUnit; "" for a class without texts, or when
    // there is no guild to ask.
    std::string_view GetUnitHistory() const;
    std::string_view GetUnitPerks() const;
};

}  // namespace game
