// Menu buttons, the battle's Pause and the panels' close buttons answer over at least 100 canvas
// pixels of the 720-pixel design height on both axes (about 9 mm on a 6-inch phone), counting
// the invisible area a small-drawn button catches touches with.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ui_system.h"
#include "game/data/global_data.h"
#include "game/menus/scenes_manager.h"
#include "tests/content/scenes/scenes_fixture.h"

namespace content::testing {
namespace {

struct TargetCase {
    const char* screen;
    int scene;
    std::vector<const char*> open;  // buttons tapped first, to show a panel
    std::vector<const char*> buttons;
};

class TouchTargetsTest : public ScenesTest {
protected:
    // The size, in canvas pixels, of the box around everything that catches touches for `button`.
    engine::Vec2 CatchSize(const engine::GameObject& button) {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        std::vector<const engine::GameObject*> parts{&button};
        for (const engine::GameObject* child : button.transform().children())
            if (child->name() == "Reach") parts.push_back(child);
        for (const engine::GameObject* part : parts) {
            engine::Vec2 c[4];
            if (!eng.ui().ScreenCorners(*part, c)) continue;
            for (const engine::Vec2& p : c) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
        }
        const float toCanvas = 720.0f / platform.screenSize().y;
        return {(maxX - minX) * toCanvas, (maxY - minY) * toCanvas};
    }
};

TEST_F(TouchTargetsTest, EveryMenuButtonPauseAndCloseIsAThumbWide) {
    const TargetCase cases[] = {
        {"menu", game::kMenuScene, {}, {"BtnInventory", "BtnGuild", "BtnStats", "BtnDonation", "BtnSettings"}},
        {"game mode", game::kMenuScene, {"BtnGamemode"}, {"BtnClassic", "BtnArena", "BtnPlay", "BtnClose"}},
        {"settings", game::kMenuScene, {"BtnSettings"}, {"BtnSound", "BtnMusic", "BtnEnglish", "BtnRussian", "BtnBack"}},
        {"battle", game::kBattleScene, {}, {"BtnPause", "BtnSpeed"}},
        {"pause", game::kBattleScene, {"BtnPause"}, {"BtnResume", "BtnMenu"}},
        {"inventory", game::kInventoryScene, {}, {"BtnMenu", "BtnPlay", "BtnPrev", "BtnNext"}},
        {"guild", game::kGuildScene, {}, {"BtnMenu", "BtnUp", "BtnDown"}},
        {"statistics", game::kStatsScene, {}, {"BtnMenu"}},
        {"donation", game::kDonationScene, {}, {"BtnMenu"}},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.screen);
        Load(c.scene);
        for (const char* name : c.open) {
            ASSERT_TRUE(Click(name));
            Seconds(0.3f);
        }
        for (const char* name : c.buttons) {
            const engine::Vec2 size = CatchSize(Object(name));
            EXPECT_GE(size.x, 99.5f) << name;
            EXPECT_GE(size.y, 99.5f) << name;
        }
    }
}

}  // namespace
}  // namespace content::testing
