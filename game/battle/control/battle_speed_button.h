#pragma once
// The "x2" button of the battle's head-up display: the battle runs at twice its pace while it
// is lit. It asks the engine for two whole engine frames per displayed frame, so the battle is
// the same battle, only seen faster; the hit slow motion and pause still show at their own pace
// (the engine runs one frame per display while time runs slow or stands). The choice is kept in
// the store under "BattleSpeed" (1 or 2; anything else reads 1) and taken up by every battle.
// Leaving the battle returns the engine to normal speed.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class BattleSpeedButton : public engine::BehaviourOf<BattleSpeedButton> {
public:
    static constexpr const char* kKey = "BattleSpeed";
    static constexpr int kFast = 2;

    engine::Color lit{1, 0.8f, 0.3f, 1};    // the face while the battle runs fast
    engine::Color unlit{0.3f, 0.33f, 0.45f, 1};
    int speed = 1;

    // The stored choice: 2 or 1.
    static int StoredSpeed();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void TaskOnClick();

private:
    void Apply();

    engine::Ref<engine::ui::Button> button_;
    engine::Ref<engine::ui::Image> face_;
};

}  // namespace game
