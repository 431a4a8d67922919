// lanebound-sim.wasm: the headless simulator's battles in a browser, to check that a seed plays
// the same battle there as on the desktop. The page writes the options (lanebound-sim's own,
// one a line) into sim_input, calls sim_run, and reads sim_output: what `lanebound-sim --json`
// prints, one JSON object a line, the summary last.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/units/unit_content_check.h"
#include "tools/sim/battle_runner.h"
#include "tools/sim/sim_options.h"

#define LANEBOUND_SIM_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

std::string g_input;
std::string g_output;

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!line.empty()) lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// lanebound-sim's exit status: 0 done, 1 the definitions did not load, 2 a bad option.
int Run(const std::vector<std::string>& args) {
    const game::sim::SimOptionsResult parsed = game::sim::ParseSimOptions(args);
    std::string error = parsed.error;
    if (error.empty() && parsed.options.chaos) error = "--chaos is not available in the browser";
    if (error.empty() && parsed.options.data_dir) error = "--data-dir is not available in the browser";
    if (!error.empty()) {
        g_output = "lanebound-sim: " + error + "\n" + std::string(game::sim::SimUsage()) + "\n";
        return 2;
    }
    if (auto failed = content::LoadShippedUnits()) {
        g_output = "lanebound-sim: " + failed->Line() + "\n";
        return 1;
    }
    const game::sim::SimOptions& options = parsed.options;
    std::vector<game::sim::BattleResult> results;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.battles; ++i) {
        const uint64_t seed = options.seed + static_cast<uint64_t>(i);
        game::sim::BattleResult result = game::sim::RunBattle(options, seed);
        g_output += game::sim::BattleJson(result) + "\n";
        result.log_lines.clear();
        results.push_back(std::move(result));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_output += game::sim::SummaryJson(game::sim::Summarise(results, wall)) + "\n";
    return 0;
}

}  // namespace

// Room for `size` bytes of options; the address to write them to.
LANEBOUND_SIM_EXPORT(sim_input) char* SimInput(uint32_t size) {
    g_input.assign(size, '\0');
    return g_input.data();
}

// Runs the battles the options in sim_input ask for (always as --json); the exit status.
LANEBOUND_SIM_EXPORT(sim_run) int SimRun() {
    g_output.clear();
    std::vector<std::string> args = Lines(g_input);
    args.emplace_back("--json");
    return Run(args);
}

LANEBOUND_SIM_EXPORT(sim_output) const char* SimOutput() { return g_output.data(); }
LANEBOUND_SIM_EXPORT(sim_output_size) uint32_t SimOutputSize() { return static_cast<uint32_t>(g_output.size()); }
