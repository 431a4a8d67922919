#pragma once
// Decides when the leading world quads of a frame (the battle's background picture and lane
// strips: large, drawn first, the same every frame) can be drawn from one opaque picture of
// the output's size instead of being blended again. A software rasterizer spends a good part
// of a battle frame on them; copying the picture is one unblended pass over the screen.
//
// The backend asks once per frame. A picture is made only of quads that stayed the same for
// kSettleFrames frames in a row and that together cover at least the output's area; it is
// reused only while the frame starts with exactly those quads, seen through the same camera
// into an output of the same size, with every atlas at the version it was made from. Anything
// else draws every quad as before. Plain logic without SDL, so the tests check it directly.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class BackdropPlanner {
public:
    static constexpr int kSettleFrames = 10;
    static constexpr uint32_t kMaxQuads = 256;  // a backdrop is a few large pictures, not a crowd

    struct View {
        Vec2 centre;
        float orthographicSize = 0;
        Color background;
        int width = 0, height = 0;  // output pixels
        bool operator==(const View&) const = default;
    };

    enum class Action {
        DrawAll,  // no picture: draw every quad
        Build,    // make the picture of the first `count` quads, then draw it and the rest
        Reuse,    // draw the picture, then the quads from `count` on
    };
    struct Plan {
        Action action = Action::DrawAll;
        uint32_t count = 0;
    };

    // `atlasVersions`: the version of every atlas now.
    Plan Next(const std::vector<DrawQuad>& quads, const View& view, const std::vector<uint64_t>& atlasVersions) {
        if (!held_.empty() && view == heldView_ && atlasVersions == heldVersions_ &&
            LeadingEqual(quads, held_) == held_.size())
            return {Action::Reuse, static_cast<uint32_t>(held_.size())};
        held_.clear();

        const uint32_t same =
            view == lastView_ && atlasVersions == lastVersions_ ? LeadingEqual(quads, last_) : 0;
        last_.assign(quads.begin(), quads.begin() + std::min<size_t>(quads.size(), kMaxQuads));
        lastView_ = view;
        lastVersions_ = atlasVersions;
        if (same == 0) {
            settled_ = 0;
            return {};
        }
        // The quads that stayed the same in every one of the last frames.
        candidate_ = settled_ == 0 ? same : std::min(candidate_, same);
        if (++settled_ < kSettleFrames || CoveredPixels(quads, candidate_, view) < double(view.width) * view.height)
            return {};
        held_.assign(quads.begin(), quads.begin() + candidate_);
        heldView_ = view;
        heldVersions_ = atlasVersions;
        settled_ = 0;
        return {Action::Build, candidate_};
    }

    // The backend lost the picture or could not make it: draw everything until a new one settles.
    void Forget() {
        held_.clear();
        settled_ = 0;
    }

private:
    static bool SameQuad(const DrawQuad& a, const DrawQuad& b) {
        if (a.atlas != b.atlas || !(a.color == b.color) || a.depth != b.depth) return false;
        for (int i = 0; i < 4; ++i)
            if (!(a.corners[i] == b.corners[i]) || !(a.uv[i] == b.uv[i])) return false;
        return true;
    }
    // How many quads from the start of `quads` equal those of `ref` (at most ref's size).
    static uint32_t LeadingEqual(const std::vector<DrawQuad>& quads, const std::vector<DrawQuad>& ref) {
        const size_t n = std::min(quads.size(), ref.size());
        uint32_t i = 0;
        while (i < n && SameQuad(quads[i], ref[i])) ++i;
        return i;
    }
    // Pixels painted by the first `count` quads, overlaps counted twice.
    static double CoveredPixels(const std::vector<DrawQuad>& quads, uint32_t count, const View& view) {
        if (view.orthographicSize == 0) return 0;
        const double ppu = view.height / (2.0 * std::fabs(view.orthographicSize));
        double area = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const Vec2 a = quads[i].corners[1] - quads[i].corners[0];
            const Vec2 b = quads[i].corners[3] - quads[i].corners[0];
            area += std::fabs(double(a.x) * b.y - double(a.y) * b.x);
        }
        return area * ppu * ppu;
    }

    std::vector<DrawQuad> held_;  // what the picture shows; empty: no picture
    View heldView_;
    std::vector<uint64_t> heldVersions_;
    std::vector<DrawQuad> last_;  // the previous frame's leading quads
    View lastView_;
    std::vector<uint64_t> lastVersions_;
    uint32_t candidate_ = 0;
    int settled_ = 0;
};

}  // namespace engine
