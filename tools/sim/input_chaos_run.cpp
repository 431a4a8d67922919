/*
 * Plays the game headless under random input, one profile after another, and gathers what happened
 * into a single report. Each profile gets a store, an engine and its own seeds; every frame
 * injects input, answers late purchases, ticks the engine and then checks balances, mana and store
 * writes. When the engine is gone the store is opened again from disk, to see that what was saved
 * still loads. Faults are collected as text and do not stop the run, and the report is finally
 * turned into one line of summary.
 */
#include "tools/sim/input_chaos_run.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "content/scenes/scene_registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "engine/purchase/purchase_service.h"
#include "engine/time/time.h"
#include "game/battle/control/default_game_controller.h"
#include "game/data/first_launch.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "tools/sim/input_chaos_purchases.h"

namespace game::sim {
namespace {

namespace fs = std::filesystem;

// A broken rule is reported the first time per profile; after that only counted, so a balance
// that stays negative for a thousand frames is one line, not a thousand.
class FaultLog {
public:
    // Holds the report by reference, so the report must outlive this object.
    FaultLog(ChaosReport& report, std::string profile) : report_(report), profile_(std::move(profile)) {}
    void Add(const std::string& kind, const std::string& detail) {
        // The kind decides what counts as a repeat, not the detail: the starting flush, the flush
        // in a frame and the one at exit share "flush", so only the first of them is written out.
        if (seen_[kind]++ == 0) report_.faults.push_back(profile_ + ": " + detail);
    }
    // The repeats can only be told once the profile is over. A kind seen 1000 times gives its
    // first line from Add and one more here, "broken again in 999 later frames"; a kind seen once
    // adds nothing.
    ~FaultLog() {
        for (const auto& [kind, count] : seen_)
            if (count > 1)
                report_.faults.push_back(profile_ + ": " + kind + " broken again in " + std::to_string(count - 1) +
                                         " later frames");
    }
    FaultLog(const FaultLog&) = delete;
    FaultLog& operator=(const FaultLog&) = delete;

private:
    ChaosReport& report_;
    std::string profile_;
    std::map<std::string, uint64_t> seen_;
};

// The balances the interface can spend or pay out, each with the lowest value it may reach: zero,
// or its start when a hand-edited file began below zero.
class BalanceWatch {
public:
    // Reads the balances as they are now, so it has to be built after the profile's values are
    // written. Gold starting at -500 gets the floor -500, gold starting at 2,000,000 gets the
    // floor 0.
    explicit BalanceWatch(ChaosReport& report)
        : report_(report), gold_floor_(std::min(GlobalData::GetInt("Gold"), 0)),
          gems_floor_(std::min(GlobalData::GetInt("Gems"), 0)), last_gold_(GlobalData::GetInt("Gold")),
          last_gems_(GlobalData::GetInt("Gems")) {}

    void Check(FaultLog& faults, uint64_t frame, const std::string& scene) {
        const auto where = [&] { return " after frame " + std::to_string(frame) + " on " + scene; };
        const int32_t gold = GlobalData::GetInt("Gold");
        const int32_t gems = GlobalData::GetInt("Gems");
        const int32_t ledger_gold = GlobalStats::GoldEarned();
        const int32_t ledger_gems = GlobalStats::GemsEarned();
        // Only a fall since the last check counts as spending: 2,000 to 1,400 adds 600, and a rise
        // adds 0. Gains and costs within one frame are seen only as their net. The subtraction is
        // done in 64 bits because the difference of two 32-bit balances of opposite sign may not
        // fit in 32.
        report_.gold_spent += std::max<int64_t>(0, int64_t{last_gold_} - gold);
        report_.gems_spent += std::max<int64_t>(0, int64_t{last_gems_} - gems);
        last_gold_ = gold;
        last_gems_ = gems;
        report_.min_gold = std::min(report_.min_gold, gold);
        report_.min_gems = std::min(report_.min_gems, gems);
        report_.min_ledger_gold = std::min(report_.min_ledger_gold, ledger_gold);
        report_.min_ledger_gems = std::min(report_.min_ledger_gems, ledger_gems);
        if (gold < gold_floor_)
            faults.Add("gold", "gold " + std::to_string(gold) + " below " + std::to_string(gold_floor_) + where());
        if (gems < gems_floor_)
            faults.Add("gems", "gems " + std::to_string(gems) + " below " + std::to_string(gems_floor_) + where());
        if (ledger_gold < 0) faults.Add("ledger gold", "battle gold " + std::to_string(ledger_gold) + where());
        if (ledger_gems < 0) faults.Add("ledger gems", "battle gems " + std::to_string(ledger_gems) + where());
        // There is a controller only while a battle exists, so mana is left alone on the other
        // screens.
        if (const DefaultGameController* battle = DefaultGameController::default_controller.get()) {
            const float mana = battle->CurrentMana;
            // The first reading is taken as it is, since there is no earlier minimum to compare it
            // with.
            report_.min_mana = report_.saw_mana ? std::min(report_.min_mana, mana) : mana;
            report_.saw_mana = true;
            // Written as a negation so that NaN, which fails every comparison, is reported too.
            if (!(mana >= 0)) faults.Add("mana", "mana " + std::to_string(mana) + where());
        }
    }

private:
    ChaosReport& report_;
    int32_t gold_floor_;
    int32_t gems_floor_;
    int32_t last_gold_;
    int32_t last_gems_;
};

// A folder that cannot be opened gives an empty listing through the error code, and so the answer
// false.
bool HasMovedAsideFile(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().starts_with("prefs.corrupt-")) return true;
    return false;
}

// The store a profile's donation screen talks to, installed for the profile's run only.
class InstalledPurchases {
public:
    InstalledPurchases(bool sells, uint64_t seed) : service_(seed) {
        // A profile that sells nothing leaves no service installed; the object still exists, so
        // its counts read as zero.
        if (sells) engine::SetPurchaseService(&service_);
    }
    // Uninstalls before the member is destroyed, so the engine is never left pointing at a dead
    // service.
    ~InstalledPurchases() { engine::SetPurchaseService(nullptr); }
    InstalledPurchases(const InstalledPurchases&) = delete;
    InstalledPurchases& operator=(const InstalledPurchases&) = delete;
    ChaosPurchaseService& service() { return service_; }

private:
    ChaosPurchaseService service_;
};

// A fresh folder for one profile's store, removed with this object.
class ScratchFolder {
public:
    explicit ScratchFolder(uint64_t seed) {
        static int counter = 0;
        // The process id keeps runs side by side apart, and the counter keeps apart the profiles
        // of one run, which all pass the same seed. Anything left under the same name is cleared
        // first, so the store starts empty.
        path_ = fs::temp_directory_path() / ("lanebound-chaos-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(seed) + "-" + std::to_string(counter++));
        std::error_code ec;
        fs::remove_all(path_, ec);
        fs::create_directories(path_, ec);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void Merge(InputChaos::Counts& into, const InputChaos::Counts& c) {
    into.gestures += c.gestures;
    into.taps += c.taps;
    into.drags += c.drags;
    into.multi_touches += c.multi_touches;
    into.aimed += c.aimed;
    into.backs += c.backs;
    into.odd_events += c.odd_events;
    into.rotation_loads += c.rotation_loads;
    into.scene_changes += c.scene_changes;
}

// One profile's share of the run. `profile` null: the store in `dir` as it is.
void RunProfile(const ChaosProfile* profile, const fs::path& dir, uint64_t seed, uint64_t frames,
                const ChaosRunOptions& options, ChaosReport& report) {
    // Declared before everything else so that it is destroyed last: its closing lines then include
    // faults found by the reopening at the end.
    FaultLog faults(report, profile ? profile->name : dir.string());
    GlobalStats::ClearStatistics();
    // Lives outside the block below, so the engine that uses it is destroyed first and the write
    // error can still be read afterwards.
    engine::PrefsStore store = engine::OpenPrefsFolder(dir);
    if (store.LoadProblem() != engine::PrefsProblem::None)
        faults.Add("store", "the store did not load at the start: " + store.LoadReason());
    {
        // Built before the engine and so destroyed after it. The altered seed gives the store a
        // stream of its own, apart from the one that draws the gestures. A run on an existing
        // folder has no purchase service.
        InstalledPurchases purchases(profile && profile->store_sells, seed ^ 0x5eed);
        engine::HeadlessPlatform platform(profile ? profile->screen : engine::Vec2{1280, 720});
        engine::Engine eng(platform, &store);
        if (profile && profile->first_launch) {
            if (NeedsFirstLaunch()) FirstLaunch();
            // Written after FirstLaunch, so a profile's value replaces whatever that stored under
            // the same key. Without first_launch the values are not applied.
            for (const ChaosProfile::Value& v : profile->values) GlobalData::SetInt(v.key, v.value);
        }
        if (!store.Flush()) faults.Add("flush", "the starting store could not be written: " + store.LastFlushError());

        // The scenes must be registered before Begin, which loads the first one.
        content::RegisterScenes(eng.scenes());
        engine::Random::Seed(seed);
        // The rotation goes round at least once in a profile's share of the time (a slot to
        // spare, for the screens the taps wander into on the way).
        InputChaosSettings settings = options.settings;
        const double share = static_cast<double>(frames) * settings.frame_seconds;
        // With 3600 frames at 60 per second and 11 slots, the share is 60 s and a slot is 60 / 12
        // = 5 s.
        const double slot = share / static_cast<double>(InputChaos::RotationSlots(settings) + 1);
        // The configured slot is the upper limit and one second the lower, so in a very short
        // share the rotation may not get all the way round.
        settings.rotation_slot_seconds = std::max(1.0, std::min(settings.rotation_slot_seconds, slot));
        settings.stuck_seconds = std::min(settings.stuck_seconds, settings.rotation_slot_seconds);
        InputChaos chaos(eng, platform, seed, settings);
        chaos.Begin();
        BalanceWatch watch(report);
        const double dt = options.settings.frame_seconds;
        engine::Ref<DefaultGameController> ended;  // the last battle seen to end
        // Late purchases are answered before the tick, so their effects are part of the frame that
        // the checks after it look at.
        const auto frame = [&] {
            purchases.service().Pump();
            eng.Tick(dt);
            ++report.frames;
            watch.Check(faults, chaos.frames(), chaos.currentScene());
            // A finished battle stays finished for many frames; comparing it with the last one
            // counted adds it once.
            if (DefaultGameController* battle = DefaultGameController::default_controller.get();
                battle && battle->isGameFinished && ended.get() != battle) {
                ended = battle;
                ++report.battles_ended;
            }
            if (!store.LastFlushError().empty())
                faults.Add("flush", "the store could not be written: " + store.LastFlushError());
            // The log is kept in memory; a long run counts it instead of keeping it.
            report.log_lines += engine::Log::lines().size();
            // The first line has to be copied before the log is cleared below, as it is the only
            // one the report keeps.
            if (report.first_log_line.empty() && !engine::Log::lines().empty())
                report.first_log_line = engine::Log::lines().front();
            engine::Log::Clear();
        };
        for (uint64_t f = 0; f < frames; ++f) {
            chaos.Step();
            frame();
        }
        chaos.ReleaseAll();
        // The ups from ReleaseAll need one more tick to arrive, so a profile given 600 frames adds
        // 601 to the report.
        frame();
        const auto& touches = engine::Input::touches();
        // Touches lifted in this last frame may still be listed as Ended or Canceled; a touch in
        // any other phase is still held.
        if (std::any_of(touches.begin(), touches.end(), [](const engine::Touch& t) {
                return t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
            }))
            faults.Add("fingers", "fingers still down after the last release");

        // The totals are read here because the chaos and the purchase service end with this block.
        report.seconds += chaos.seconds();
        report.purchases_completed += purchases.service().completed();
        report.purchases_failed += purchases.service().failed();
        Merge(report.counts, chaos.counts());
        for (const auto& [name, seconds] : chaos.secondsPerScene()) report.scene_seconds[name] += seconds;
    }
    GlobalStats::ClearStatistics();
    if (!store.LastFlushError().empty()) faults.Add("flush", "the store could not be written at exit");

    // Reads the folder afresh, so it judges what reached the disk and not what the first store
    // holds in memory. A moved-aside file counts whichever opening put it there.
    const engine::PrefsStore reopened = engine::OpenPrefsFolder(dir);
    if (reopened.LoadProblem() != engine::PrefsProblem::None || !reopened.MovedAsidePath().empty())
        faults.Add("reopen", "the store did not load again: " + reopened.LoadReason());
    else if (HasMovedAsideFile(dir))
        faults.Add("reopen", "an unreadable store was moved aside in " + dir.string());
    ++report.profiles;
}

}  // namespace

const std::vector<ChaosProfile>& ChaosProfiles() {
    // Built once and kept for the whole program, so the pointers RunInputChaos takes into it stay
    // valid. The values cover the edges of the integer range as well as ordinary saves: zero,
    // below zero and INT_MAX.
    static const std::vector<ChaosProfile> profiles{
        {"new player", false, true, {1280, 720}, {}},
        {"rich", true, true, {2340, 1080},
         {{"Gold", 2'000'000}, {"Gems", 20'000}, {"PlayerLvl", 12}, {"MaxLevel", 25}, {"CurrentLevel", 4},
          {"MaxWave", 9}}},
        {"broke", true, false, {800, 480}, {{"Gold", 0}, {"Gems", 0}, {"MaxLevel", 3}, {"CurrentLevel", 2}}},
        {"edited below zero", true, false, {720, 1280}, {{"Gold", -500}, {"Gems", -3}, {"CurrentLevel", -1}, {"PlayerLvl", 0}}},
        {"at the limit", true, true, {1024, 768},
         {{"Gold", INT_MAX}, {"Gems", INT_MAX}, {"StatsGoldEarned", INT_MAX}, {"StatsGemsCollected", INT_MAX},
          {"MaxLevel", INT_MAX}, {"CurrentLevel", INT_MAX}, {"PlayerLvl", INT_MAX}, {"MaxWave", INT_MAX}}},
    };
    return profiles;
}

ChaosReport RunInputChaos(const ChaosRunOptions& options) {
    ChaosReport report;
    engine::Log::Clear();
    // Echo is off for the run and is turned on at the end, whatever it was before.
    engine::Log::SetEcho(false);
    const double dt = options.settings.frame_seconds;
    // Adding a half rounds to the nearest frame, so a quotient of 599.9999 gives 600 and not 599.
    // Negative seconds give no frames; frame_seconds must be above zero.
    const auto total_frames = static_cast<uint64_t>(std::max(0.0, options.seconds) / dt + 0.5);

    if (options.data_dir) {
        // Plays on the given folder in place: what the game saves stays there, and the list of
        // profiles is not used.
        RunProfile(nullptr, *options.data_dir, options.seed, total_frames, options, report);
    } else {
        // Kept in the order of ChaosProfiles, not of the names asked for. A name that matches no
        // profile chooses nothing.
        std::vector<const ChaosProfile*> chosen;
        for (const ChaosProfile& p : ChaosProfiles())
            if (options.profiles.empty() ||
                std::find(options.profiles.begin(), options.profiles.end(), p.name) != options.profiles.end())
                chosen.push_back(&p);
        // For 1000 frames and three profiles the shares are 334, 333 and 333. The division sits
        // inside the loop, so it is never reached with an empty choice.
        for (size_t i = 0; i < chosen.size(); ++i) {
            // Even shares, the remainder to the first profiles.
            const uint64_t frames = total_frames / chosen.size() + (i < total_frames % chosen.size() ? 1 : 0);
            // Lives for one turn of the loop, so the folder is removed only after RunProfile has
            // closed its stores.
            const ScratchFolder folder(options.seed);
            // Each profile its own stream: adding a profile does not change the others' runs.
            RunProfile(chosen[i], folder.path(), options.seed * 1'000'003 + i, frames, options, report);
        }
    }
    engine::Log::SetEcho(true);
    return report;
}

std::string ChaosSummaryText(const ChaosReport& r) {
    const InputChaos::Counts& c = r.counts;
    std::string scenes;
    for (const auto& [name, seconds] : r.scene_seconds) {
        char part[96];
        // Gives entries such as "Battle/Classic 40 s", with a comma before all but the first. A
        // name too long for the buffer is cut short, not written past its end.
        std::snprintf(part, sizeof part, "%s%s %.0f s", scenes.empty() ? "" : ", ", name.c_str(), seconds);
        scenes += part;
    }
    char line[768];
    // The 64-bit counts are cast because their underlying type differs between platforms while the
    // format expects long long. Each battle mode has its own entry, so it counts as a scene of its
    // own. Mana is shown as 0 when no battle was seen, and text beyond the buffer is cut off.
    std::snprintf(line, sizeof line,
                  "chaos %s: %.0f s, %llu frames, %d profiles, %llu gestures (%llu taps, %llu drags, %llu multi-touch, "
                  "%llu on buttons), %llu backs, %llu odd events, %llu screen changes (%llu by rotation), %zu scenes "
                  "visited (%s), %d battles ended, min gold %d, min gems %d, min battle gold %d, min battle gems %d, min mana %.2f, "
                  "gold spent %lld, gems spent %lld, purchases %d bought %d refused, %zu log lines, %zu faults",
                  r.ok() ? "ok" : "FAILED", r.seconds, static_cast<unsigned long long>(r.frames), r.profiles,
                  static_cast<unsigned long long>(c.gestures), static_cast<unsigned long long>(c.taps),
                  static_cast<unsigned long long>(c.drags), static_cast<unsigned long long>(c.multi_touches),
                  static_cast<unsigned long long>(c.aimed), static_cast<unsigned long long>(c.backs),
                  static_cast<unsigned long long>(c.odd_events), static_cast<unsigned long long>(c.scene_changes),
                  static_cast<unsigned long long>(c.rotation_loads), r.scene_seconds.size(), scenes.c_str(), r.battles_ended,
                  r.min_gold, r.min_gems, r.min_ledger_gold, r.min_ledger_gems, r.saw_mana ? r.min_mana : 0.0f,
                  static_cast<long long>(r.gold_spent), static_cast<long long>(r.gems_spent), r.purchases_completed,
                  r.purchases_failed, r.log_lines, r.faults.size());
    return line;
}

}  // namespace game::sim
