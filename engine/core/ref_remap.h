#pragma once
// While a RemapScope lives, copied refs to the listed originals point at their copies.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object_id.h"

namespace engine::ref_detail {

class RemapScope {
public:
    explicit RemapScope(const std::vector<std::pair<ObjectId, ObjectId>>& pairs);
    ~RemapScope();
    RemapScope(const RemapScope&) = delete;
    RemapScope& operator=(const RemapScope&) = delete;

private:
    std::unordered_map<uint64_t, ObjectId> table_;
    const std::unordered_map<uint64_t, ObjectId>* previous_;
};

}  // namespace engine::ref_detail
