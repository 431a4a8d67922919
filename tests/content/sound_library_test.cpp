// The process's sound effects by name: one synthesized clip per name, shared, short and in range;
// the empty name is "no sound"; different names sound different; interface roles sound.
#include "content/sound/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/audio_clip.h"
#include "tests/game/battle/lane_fixture.h"

namespace content {
namespace {

TEST(SoundLibraryTest, EveryNameTheDefinitionsUseHasOneSharedShortClip) {
    std::set<std::string> names;
    const game::UnitDataRegistry& registry = game::testing::ShippedUnits();
    for (std::string_view kind : registry.UnitClasses()) {
        const game::UnitData& d = *registry.FindUnitData(kind);
        for (const std::string& n : {d.hit_sfx, d.spawn_sfx})
            if (!n.empty()) names.insert(n);
    }
    ASSERT_GE(names.size(), 10u);
    std::set<std::vector<float>> distinct;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto clip = SoundLibrary::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(SoundLibrary::Get(name), clip) << "made once, then shared";
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.02);
        EXPECT_LT(clip->length(), 1.0) << "a blow or an arrival, not a tune";
        EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(),
                                [](float s) { return std::isfinite(s) && s >= -1 && s <= 1; }));
        distinct.insert(clip->samples());
    }
    EXPECT_EQ(distinct.size(), names.size()) << "no two names sound the same";
    EXPECT_EQ(SoundLibrary::Get(""), nullptr);
}

// The menus name their sounds by role; a name nothing makes is silence, never a crash.
TEST(SoundLibraryTest, InterfaceRolesSoundAndUnknownNamesAreSilent) {
    for (const char* role : {"click", "ui_click", "ui_open", "ui_scroll", "ui_slot", "ui_pick", "ui_purchase"}) {
        SCOPED_TRACE(role);
        EXPECT_NE(SoundLibrary::Get(role), nullptr);
    }
    EXPECT_EQ(SoundLibrary::Get("no such sound"), nullptr);
    EXPECT_EQ(SoundLibrary::Get("no such sound"), nullptr) << "asked again";
    EXPECT_TRUE(SoundLibrary::IsLooping("wind"));
    EXPECT_FALSE(SoundLibrary::IsLooping("hit_sword"));
}

}  // namespace
}  // namespace content
