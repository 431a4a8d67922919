#pragma once
// A unit's kind (its definition's unit class) as an interned handle, found once when the unit's
// template is built from the definition: battle code that treats a kind its own way (a
// necromancer's contact, a turret's first tick, a kind's strike or tap ability) compares handles,
// a pointer comparison, not class names. The name stays readable for texts and keys.
#include <string>
#include <string_view>

#include "engine/core/interned_name.h"

namespace game {

class UnitKind {
public:
    // The kind of no definition (an empty class).
    UnitKind() : name_(None()) {}
    static UnitKind Of(std::string_view unit_class) { return UnitKind(engine::InternName(unit_class)); }

    const std::string& name() const { return *name_; }
    bool operator==(const UnitKind& other) const { return name_ == other.name_; }

private:
    explicit UnitKind(const std::string* name) : name_(name) {}
    static const std::string* None() {
        static const std::string* const none = engine::InternName("");
        return none;
    }
    const std::string* name_;
};

// The kinds battle code names, each interned once.
inline UnitKind NecromancerKind() {
    static const UnitKind kind = UnitKind::Of("Necromancer");
    return kind;
}
inline UnitKind UndeadKind() {
    static const UnitKind kind = UnitKind::Of("Undead");
    return kind;
}
inline UnitKind TurretKind() {
    static const UnitKind kind = UnitKind::Of("Turret");
    return kind;
}
inline UnitKind SpiderlingKind() {
    static const UnitKind kind = UnitKind::Of("Spiderling");
    return kind;
}

}  // namespace game
