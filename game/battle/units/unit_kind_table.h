#pragma once
// A table of rules keyed by unit class, looked into by kind: the rows keep the design's class
// names, and each name is interned once, when the table is made (a function-local static), so a
// look-up compares handles. Rows name their class in `unit_class`, or are the name itself.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "game/battle/units/unit_kind.h"

namespace game {

template <class Row, size_t N>
class UnitKindTable {
public:
    explicit UnitKindTable(const Row (&rows)[N]) : rows_(rows) {
        for (size_t i = 0; i < N; ++i) kinds_[i] = UnitKind::Of(NameOf(rows[i]));
    }

    // The first row of `kind` that also passes `also`; null when there is none.
    template <class Also>
    const Row* Find(UnitKind kind, Also&& also) const {
        for (size_t i = 0; i < N; ++i)
            if (kinds_[i] == kind && also(rows_[i])) return &rows_[i];
        return nullptr;
    }
    const Row* Find(UnitKind kind) const {
        return Find(kind, [](const Row&) { return true; });
    }

private:
    static std::string_view NameOf(const Row& row) {
        if constexpr (std::is_convertible_v<const Row&, std::string_view>)
            return row;
        else
            return row.unit_class;
    }

    const Row (&rows_)[N];
    std::array<UnitKind, N> kinds_;
};

}  // namespace game
