// The process's sound effects by name: one clip per name, shared, short and in range; the empty
// name is "no sound"; different names sound different.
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
        EXPECT_LT(clip->length(), 0.3);
        EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(),
                                [](float s) { return std::isfinite(s) && s >= -1 && s <= 1; }));
        distinct.insert(clip->samples());
    }
    EXPECT_EQ(distinct.size(), names.size()) << "no two names sound the same";
    EXPECT_EQ(SoundLibrary::Get(""), nullptr);
}

}  // namespace
}  // namespace content
