// lanebound-sim: headless battles on the real battle scene, for balance, determinism, speed and
// soak runs, and input chaos over every screen. See tools/sim/sim_options.h for the options,
// tools/sim/battle_runner.h for a battle and tools/sim/input_chaos_run.h for a chaos run.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/program_name.h"
#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "game/battle/units/unit_data_loader.h"
#include "tools/sim/battle_runner.h"
#include "tools/sim/input_chaos_run.h"
#include "tools/sim/sim_options.h"

int main(int argc, char** argv) {
    engine::SetProgramName("lanebound-sim");
    const game::sim::SimOptionsResult parsed = game::sim::ParseSimOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lanebound-sim: %s\n%s\n", parsed.error.c_str(), std::string(game::sim::SimUsage()).c_str());
        return 2;
    }
    const game::sim::SimOptions& options = parsed.options;
    if (options.help) {
        std::fputs(game::sim::SimHelp().c_str(), stdout);
        return 0;
    }
    if (auto error = game::UnitDataRegistry::Shipped().LoadShipped()) {
        std::fprintf(stderr, "lanebound-sim: %s\n", error->Line().c_str());
        return 1;
    }

    if (options.chaos) {
        game::sim::ChaosRunOptions chaos;
        chaos.seconds = *options.chaos;
        chaos.seed = options.seed;
        chaos.data_dir = options.data_dir;
        const game::sim::ChaosReport report = game::sim::RunInputChaos(chaos);
        std::printf("%s\n", game::sim::ChaosSummaryText(report).c_str());
        std::fflush(stdout);
        if (!report.first_log_line.empty())
            std::fprintf(stderr, "lanebound-sim: chaos: %zu debug log lines, the first: %s\n", report.log_lines,
                         report.first_log_line.c_str());
        for (const std::string& fault : report.faults) std::fprintf(stderr, "lanebound-sim: chaos: %s\n", fault.c_str());
        return report.ok() ? 0 : 1;
    }

    // One store for the whole run: this process is the profile's one writer from the first battle
    // to the last, and a second simulator on the same folder plays without saving (its store
    // says so in one line).
    std::optional<engine::PrefsStore> profile;
    if (options.data_dir) profile.emplace(engine::OpenPrefsFolder(*options.data_dir));

    std::vector<game::sim::BattleResult> results;
    results.reserve(static_cast<size_t>(options.battles));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.battles; ++i) {
        // Seeds N to N+K-1; an unsigned sum wraps instead of overflowing.
        const uint64_t seed = options.seed + static_cast<uint64_t>(i);
        game::sim::BattleResult result = game::sim::RunBattle(options, seed, {}, profile ? &*profile : nullptr);
        const std::string line = options.json ? game::sim::BattleJson(result) : game::sim::BattleText(result);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        // The game's debug log goes to stderr, so the JSON lines on stdout stay clean.
        if (!result.log_lines.empty())
            std::fprintf(stderr, "lanebound-sim: seed %llu: %zu debug log lines, the first: %s\n",
                         static_cast<unsigned long long>(seed), result.log_lines.size(), result.log_lines.front().c_str());
        result.log_lines.clear();
        results.push_back(std::move(result));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const game::sim::RunSummary summary = game::sim::Summarise(results, wall);
    std::printf("%s\n", (options.json ? game::sim::SummaryJson(summary) : game::sim::SummaryText(summary)).c_str());
    std::fflush(stdout);
    if (profile) profile->ReportUnsaved();
    return 0;
}
