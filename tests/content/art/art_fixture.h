#pragma once
// The shipped unit definitions and the generated art, shared by the art suites: definitions are
// loaded once, the art generated once (as the game does).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/art_generator.h"
#include "engine/render/sprite_store.h"
#include "game/battle/units/unit_data_loader.h"

namespace game::art::testing {

struct ShippedUnits {
    UnitDataRegistry registry;
    std::string error;
    std::vector<std::string> classes;
};

inline const ShippedUnits& Shipped() {
    static const ShippedUnits shipped = [] {
        ShippedUnits s;
        if (const auto error = s.registry.LoadShipped()) s.error = error->Line();
        for (std::string_view c : s.registry.UnitClasses()) s.classes.emplace_back(c);
        return s;
    }();
    return shipped;
}

class ArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Shipped().error, "") << "shipped definitions must load";
        ASSERT_FALSE(Shipped().classes.empty());
        // Whether the art was the first thing to make pictures in this process, as it is in the
        // game (ctest runs each test in a process of its own; a whole-suite run may not).
        static const bool first = !ArtGenerated() && engine::Sprites::store().spriteCount() <= 1;
        artWentFirst_ = first;
        GenerateArt();
    }
    bool artWentFirst() const { return artWentFirst_; }
    static const std::vector<std::string>& unitClasses() { return Shipped().classes; }
    static const UnitData& Data(std::string_view unit_class) { return *Shipped().registry.FindUnitData(unit_class); }

private:
    bool artWentFirst_ = false;
};

}  // namespace game::art::testing
