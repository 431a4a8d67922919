#pragma once
// What a backend draws in one frame: world sprites seen through the camera, then the interface.
#include <vector>

namespace engine {

struct DrawList {
    void Clear() {}
};

}  // namespace engine
