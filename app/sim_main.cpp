// lanebound-sim: headless battles on the real battle scene, for balance, determinism, speed and
// soak runs, and input chaos over every screen. See tools/sim/sim_options.h for the options,
// tools/sim/battle_runner.h for a battle and tools/sim/input_chaos_run.h for a chaos run.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/units/unit_content_check.h"
#include "engine/core/program_name.h"
#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "tools/sim/battle_runner.h"
#include "tools/sim/career.h"
#include "tools/sim/input_chaos_run.h"
#include "tools/sim/job_pool.h"
#include "tools/sim/sim_options.h"
#include "tools/sim/stop_request.h"

namespace {

void PrintBattle(uint64_t seed, const nlohmann::json& out) {
    std::printf("%s\n", out["line"].get<std::string>().c_str());
    std::fflush(stdout);
    // The game's debug log goes to stderr, so the JSON lines on stdout stay clean.
    if (const size_t lines = out["log_lines"].get<size_t>(); lines > 0)
        std::fprintf(stderr, "lanebound-sim: seed %llu: %zu debug log lines, the first: %s\n",
                     static_cast<unsigned long long>(seed), lines, out["first_log_line"].get<std::string>().c_str());
}

// --career: each career plays in a job of its own; the lines are printed once it is done, in
// seed order, so any number of jobs prints the same.
int RunCareers(const game::sim::SimOptions& options) {
    const int battles = *options.career;
    const game::sim::JobResults jobs = game::sim::RunJobs(options.jobs, options.careers, [&](int i) {
        return game::sim::CareerToJson(game::sim::RunCareer(options, options.seed + static_cast<uint64_t>(i), battles));
    });
    std::vector<game::sim::CareerResult> careers;
    std::vector<game::sim::CareerSummary> summaries;
    int status = jobs.error.empty() ? 0 : 1;
    for (const std::string& text : jobs.outputs) {
        if (text.empty() && game::sim::StopRequested()) continue;  // a career never started
        std::optional<game::sim::CareerResult> career = game::sim::CareerFromJson(text);
        if (!career) {
            status = 1;
            continue;
        }
        for (const game::sim::CareerBattle& b : career->battles)
            std::printf("%s\n", (options.json ? game::sim::CareerBattleJson(*career, b)
                                              : game::sim::CareerBattleText(*career, b)).c_str());
        const game::sim::CareerSummary summary = game::sim::SummariseCareer(*career);
        const std::string line =
            options.json ? game::sim::CareerSummaryJson(summary) : game::sim::CareerSummaryText(summary);
        std::printf("%s\n", line.c_str());
        if (!career->error.empty()) {
            std::fprintf(stderr, "lanebound-sim: career %llu stopped after %zu battles: %s\n",
                         static_cast<unsigned long long>(career->seed), career->battles.size(), career->error.c_str());
            status = 1;
        }
        summaries.push_back(summary);
        careers.push_back(std::move(*career));
    }
    if (summaries.size() > 1)
        std::printf("%s\n", (options.json ? game::sim::CareersMedianJson(summaries)
                                          : game::sim::CareersMedianText(summaries)).c_str());
    std::fflush(stdout);
    if (options.plot && !game::sim::WriteCareerPlot(careers, *options.plot)) {
        std::fprintf(stderr, "lanebound-sim: cannot write the plot %s\n", options.plot->string().c_str());
        status = 1;
    }
    if (!jobs.error.empty()) std::fprintf(stderr, "lanebound-sim: %s\n", jobs.error.c_str());
    return status;
}

// Separate battles (--battles K), printed in seed order.
int RunBattles(const game::sim::SimOptions& options) {
    // One store for the whole run: this process is the profile's one writer from the first battle
    // to the last, and a second simulator on the same folder plays without saving (its store
    // says so in one line). Battles on a profile follow each other, so they run in one job.
    std::optional<engine::PrefsStore> profile;
    if (options.data_dir) profile.emplace(engine::OpenPrefsFolder(*options.data_dir));

    // Each battle's line and the figures the summary needs, as one JSON text (what a job hands
    // back); with one job the same texts are made in this process.
    const auto start = std::chrono::steady_clock::now();
    const game::sim::JobResults jobs = game::sim::RunJobs(options.jobs, options.battles, [&](int i) {
        // Seeds N to N+K-1; an unsigned sum wraps instead of overflowing.
        const uint64_t seed = options.seed + static_cast<uint64_t>(i);
        const game::sim::BattleResult result = game::sim::RunBattle(options, seed, {}, profile ? &*profile : nullptr);
        nlohmann::json out;
        out["line"] = options.json ? game::sim::BattleJson(result) : game::sim::BattleText(result);
        out["won"] = result.won;
        out["battle_time_s"] = result.battle_time_s;
        out["game_seconds"] = result.game_seconds;
        out["log_lines"] = result.log_lines.size();
        out["first_log_line"] = result.log_lines.empty() ? "" : result.log_lines.front();
        const std::string text = out.dump();
        // One job prints as it goes, so a long run shows its progress.
        if (options.jobs == 1) PrintBattle(seed, out);
        return text;
    });
    std::vector<game::sim::BattleResult> results;
    for (size_t i = 0; i < jobs.outputs.size(); ++i) {
        const nlohmann::json out = nlohmann::json::parse(jobs.outputs[i], nullptr, false);
        if (!out.is_object()) continue;
        if (options.jobs > 1) PrintBattle(options.seed + i, out);
        game::sim::BattleResult r;
        r.won = out["won"].get<bool>();
        r.battle_time_s = out["battle_time_s"].get<double>();
        r.game_seconds = out["game_seconds"].get<double>();
        results.push_back(r);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const game::sim::RunSummary summary = game::sim::Summarise(results, wall);
    std::printf("%s\n", (options.json ? game::sim::SummaryJson(summary) : game::sim::SummaryText(summary)).c_str());
    std::fflush(stdout);
    if (profile) profile->ReportUnsaved();
    if (!jobs.error.empty()) {
        std::fprintf(stderr, "lanebound-sim: %s\n", jobs.error.c_str());
        return 1;
    }
    return 0;
}


}  // namespace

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
    if (auto error = content::LoadShippedUnits()) {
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

    // From here on SIGTERM and SIGINT stop the run between two battles: the one under way is
    // played out and saved, the lines so far and the summary are printed.
    game::sim::CatchStopSignals();
    const int status = options.career ? RunCareers(options) : RunBattles(options);
    if (const int signal = game::sim::StopSignal()) {
        std::fprintf(stderr, "lanebound-sim: stopped by %s before the run's end; the battles played are saved\n",
                     signal == SIGINT ? "SIGINT" : "SIGTERM");
        return 128 + signal;
    }
    return status;
}
