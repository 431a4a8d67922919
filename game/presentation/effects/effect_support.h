#pragma once
// What the effect behaviours share: the name of the animation event that ends them, their own
// removal, and the effect sound they may play when the sound manager grants it.
#include <string_view>

#include "engine/core/message.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace game {

// The event at the end of every effect clip; the animator sends it to the effect's object.
inline constexpr std::string_view kEffectDeathEvent = "Death";
inline engine::Message EffectDeathMessage() {
    static const engine::Message message = engine::Message::Of(kEffectDeathEvent);
    return message;
}

// Removes the effect's object from its own scene, now (at the end of the frame) or `delay`
// seconds of game time later.
void RemoveEffect(engine::GameObject& effect, float delay = 0);

// Asks for an effect sound and, if granted, plays the effect's own sound source. A refused
// grant (or a battle without a sound manager) leaves the effect silent but shown.
void PlayGrantedEffectSound(engine::Behaviour& effect);

}  // namespace game
