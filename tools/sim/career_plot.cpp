// The careers' plot: the highest unlocked level and the recent win rate against the battle
// number, drawn with the engine's painter and written as a PNG (desktop only: the browser build
// has no files).
#include <algorithm>

#include "engine/render/canvas_painter.h"
#include "engine/render/image.h"
#include "engine/render/image_files.h"
#include "tools/sim/career.h"

namespace game::sim {
namespace {

// The ten battles the plot's win rate is taken over.
constexpr size_t kWinRateWindow = 10;

}  // namespace

// One pass over the careers finds the scales they all share, a second draws a pair of lines for
// each over the grid and axes. With no careers the picture holds only grid and axes.
bool WriteCareerPlot(const std::vector<CareerResult>& careers, const std::filesystem::path& path) {
    constexpr int kWidth = 1000, kHeight = 560, kLeft = 60, kRight = 60, kTop = 30, kBottom = 50;
    // Starting at 1 keeps x_of from dividing by zero when no battle was played.
    size_t most = 1;
    int top_level = 10;
    for (const CareerResult& c : careers) {
        most = std::max(most, c.battles.size());
        for (const CareerBattle& b : c.battles) top_level = std::max(top_level, b.max_level);
    }
    // Rounded up to a full ten so that the last level grid line falls on the plot's top edge: 10
    // stays 10, 11 becomes 20.
    top_level = (top_level + 9) / 10 * 10;
    engine::Image image(kWidth, kHeight, {255, 255, 255, 255});
    engine::CanvasPainter paint(image);
    const float plot_w = kWidth - kLeft - kRight, plot_h = kHeight - kTop - kBottom;
    const auto x_of = [&](double battle) {
        return kLeft + static_cast<float>(battle / static_cast<double>(most)) * plot_w;
    };
    // Pixel rows count downwards, so share 0 lies at 30 + 480 = 510 and share 1 at 30.
    const auto y_of = [&](double share) { return kTop + plot_h - static_cast<float>(share) * plot_h; };
    const engine::Color grid{0.85f, 0.85f, 0.85f, 1}, axis{0.2f, 0.2f, 0.2f, 1};
    for (size_t b = 0; b <= most; b += 25)
        paint.StrokeLine({x_of(double(b)), y_of(0)}, {x_of(double(b)), y_of(1)}, 1, grid);
    for (int l = 0; l <= top_level; l += 10)
        paint.StrokeLine({x_of(0), y_of(double(l) / top_level)}, {x_of(double(most)), y_of(double(l) / top_level)}, 1,
                         grid);
    for (const double share : {0.25, 0.5, 0.75})
        paint.StrokeLine({x_of(double(most)) - 8, y_of(share)}, {x_of(double(most)), y_of(share)}, 2, axis);
    paint.StrokeLine({x_of(0), y_of(0)}, {x_of(double(most)), y_of(0)}, 2, axis);
    paint.StrokeLine({x_of(0), y_of(0)}, {x_of(0), y_of(1)}, 2, axis);
    paint.StrokeLine({x_of(double(most)), y_of(0)}, {x_of(double(most)), y_of(1)}, 2, axis);
    const engine::Color level_colour{0.15f, 0.35f, 0.8f, 1}, rate_colour{0.95f, 0.55f, 0.1f, 0.8f};
    for (const CareerResult& c : careers) {
        // The level line starts from level 1 at battle 0; last_rate is not read until the first
        // battle has set it.
        engine::Vec2 last_level{x_of(0), y_of(1.0 / top_level)}, last_rate{};
        for (size_t i = 0; i < c.battles.size(); ++i) {
            const engine::Vec2 level{x_of(double(i + 1)), y_of(double(c.battles[i].max_level) / top_level)};
            paint.StrokeLine(last_level, level, 2.5f, level_colour);
            last_level = level;
            // Until ten battles are played the window holds those so far, which also keeps the
            // unsigned subtraction from wrapping: i = 3 averages battles 0 to 3 over 4, i = 12
            // averages 3 to 12 over 10.
            const size_t from = i + 1 >= kWinRateWindow ? i + 1 - kWinRateWindow : 0;
            int wins = 0;
            for (size_t k = from; k <= i; ++k) wins += c.battles[k].won ? 1 : 0;
            const engine::Vec2 rate{x_of(double(i + 1)), y_of(double(wins) / double(i + 1 - from))};
            // A rate needs at least one battle, so the first only sets the starting point, and a
            // career of one battle shows no rate line.
            if (i > 0) paint.StrokeLine(last_rate, rate, 1.5f, rate_colour);
            last_rate = rate;
        }
    }
    return engine::WritePng(image, path);
}

}  // namespace game::sim
