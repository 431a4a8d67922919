#include "tools/sim/career.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/scenes/scene_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/control/default_unit_button.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "game/menus/guild_manager.h"
#include "game/menus/guild_unit_button.h"
#include "game/menus/inventory_player_slots.h"
#include "game/menus/inventory_unit_button.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/scenes_manager.h"
#include "tools/sim/battle_bot.h"
#include "tools/sim/sim_store.h"
#include "tools/sim/stop_request.h"

namespace game::sim {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A scene change plays its transition first; ten seconds is far more than any takes.
constexpr int kSceneWaitFrames = 600;
// After a scene has come up, a few frames let every behaviour take its first tick.
constexpr int kSettleFrames = 3;
// The guild's sheet closes 0.2 s after its close button; a little more is waited.
constexpr int kSheetCloseFrames = 15;
// The end screen shows 1.5 s after a base falls.
constexpr int kEndScreenWaitFrames = 240;
constexpr int kSlotCount = 6;
// The guild's list shows its rows between the bottom of the screen and the header, as shares of
// the screen's height from the bottom; a tap on an arrow moves it a page, which takes about a
// second to glide there. Four pages: three taps reach any row.
constexpr float kListBottom = 0.06f, kListTop = 0.78f;
constexpr int kScrollFrames = 60;
constexpr int kMostScrollTaps = 4;
// After this many defeats in a row the player steps one level down, and one more after each
// further defeat, at most this deep below the newest level (a gem can still come there).
constexpr int kRetreatAfterLosses = 2;
constexpr int kDeepestRetreat = 3;

// The summary's checkpoints; the career's own length is added.
constexpr int kCheckpoints[] = {25, 50, 100};

void CollectAll(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
    out.push_back(&o);
    for (engine::GameObject* child : o.transform().children()) CollectAll(*child, out);
}

std::vector<engine::GameObject*> AllObjects(engine::Scene& scene) {
    std::vector<engine::GameObject*> all;
    for (engine::GameObject* root : scene.roots()) CollectAll(*root, all);
    return all;
}

// How strong a kind at a level is for the player: the card's mana price (the game prices cards by
// strength) times the level's factor, which the unit sheet's health and damage show growing as
// the level to the power 1.1.
double Strength(std::string_view kind, int level) {
    return std::pow(static_cast<double>(std::max(level, 0)), 1.1) * DefaultUnitButton::CostOf(kind);
}

struct Owned {
    std::string kind;
    int level = 0;
    int price = 0;     // guild gold price
    size_t order = 0;  // place in the guild's list
};

// The army a player fields: the six strongest kinds owned, dearest first on a tie.
std::vector<Owned> BestArmy(std::vector<Owned> owned) {
    std::erase_if(owned, [](const Owned& o) { return o.level <= 0 || DefaultUnitButton::CostOf(o.kind) <= 0; });
    std::stable_sort(owned.begin(), owned.end(), [](const Owned& a, const Owned& b) {
        const double sa = Strength(a.kind, a.level), sb = Strength(b.kind, b.level);
        if (sa != sb) return sa > sb;
        return a.price > b.price;
    });
    if (owned.size() > kSlotCount) owned.resize(kSlotCount);
    return owned;
}

uint64_t BattleSeed(uint64_t career_seed, int number) {
    // Distinct careers and battles get distinct, well-mixed seeds (splitmix64's finaliser).
    uint64_t z = career_seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(number);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class Player {
public:
    Player(engine::Engine& eng, const SimOptions& options, CareerResult& out)
        : eng_(eng), options_(options), out_(out) {}

    bool Fail(const std::string& what) {
        if (out_.error.empty()) out_.error = what;
        return false;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_.Tick(kFrameSeconds);
    }

    bool WaitForScene(int index, const char* name) {
        for (int i = 0; i < kSceneWaitFrames; ++i) {
            if (eng_.scenes().activeIndex() == index) {
                Frames(kSettleFrames);
                return true;
            }
            eng_.Tick(kFrameSeconds);
        }
        return Fail(std::string("the ") + name + " did not come up (still on scene " +
                    std::to_string(eng_.scenes().activeIndex()) + ")");
    }

    engine::Scene& scene() { return *eng_.scenes().activeScene(); }

    // A tap on the first active button of that name.
    bool Tap(std::string_view name) {
        engine::GameObject* o = scene().Find(name);
        engine::ui::Button* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        if (!button || !button->Click()) return Fail("no button " + std::string(name) + " to tap");
        Frames(1);
        return true;
    }

    bool Go(std::string_view button, int index, const char* name) { return Tap(button) && WaitForScene(index, name); }

    // The guild's rows as the list shows them.
    std::vector<std::pair<GuildUnitButton*, engine::ui::Button*>> GuildRows() {
        std::vector<std::pair<GuildUnitButton*, engine::ui::Button*>> rows;
        for (engine::GameObject* o : AllObjects(scene()))
            if (auto* row = o->GetComponent<GuildUnitButton>())
                rows.emplace_back(row, o->GetComponent<engine::ui::Button>());
        return rows;
    }

    std::vector<Owned> ReadGuild() {
        std::vector<Owned> owned;
        size_t order = 0;
        for (const auto& [row, button] : GuildRows()) {
            const std::string kind(RoleName(row->gameObject()));
            owned.push_back({kind, row->unit_lvl, GuildManager::GetUnitGoldCost(kind), order++});
        }
        return owned;
    }

    // Scrolls the guild's list with its arrows until the row shows between the header and the
    // bottom of the screen, as a player scrolls to find a kind.
    bool ScrollTo(const engine::GameObject& row) {
        const float height = eng_.platform().screenSize().y;
        for (int taps = 0; taps <= kMostScrollTaps; ++taps) {
            const float y = eng_.ui().ScreenCentre(row).y;  // from the bottom of the screen
            const bool below = y < kListBottom * height;
            const bool above = y > kListTop * height;
            if (!below && !above) return true;
            if (!Tap(below ? "BtnDown" : "BtnUp")) return false;
            Frames(kScrollFrames);
        }
        return Fail("the guild list did not scroll to " + std::string(RoleName(row)));
    }

    // Opens the kind's sheet, taps the purchase button and closes the sheet again; true when the
    // kind's level rose by one.
    bool BuyStep(const std::string& kind) {
        for (const auto& [row, button] : GuildRows()) {
            if (RoleName(row->gameObject()) != kind) continue;
            if (!ScrollTo(row->gameObject())) return false;
            const int before = row->unit_lvl;
            if (!button || !button->Click()) return Fail("the guild row of " + kind + " did not open");
            Frames(2);
            if (!Tap("BtnPurchase")) return false;
            Frames(1);
            const bool rose = row->unit_lvl == before + 1;
            if (!Tap("BtnClose")) return false;
            Frames(kSheetCloseFrames);
            return rose || Fail("buying " + kind + " did not raise its level");
        }
        return Fail("the guild has no row for " + kind);
    }

    bool Shop(CareerBattle& battle) {
        if (!Go("BtnGuild", kGuildScene, "guild")) return false;
        std::vector<Owned> rows = ReadGuild();
        out_.kinds_for_sale =
            static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Owned& o) { return o.price > 0; }));
        // New kinds: the cheapest locked one the gold pays for, again and again.
        while (true) {
            const int gold = GlobalData::GetInt("Gold");
            const Owned* next = nullptr;
            for (const Owned& o : rows)
                if (o.level <= 0 && o.price > 0 && o.price <= gold && (!next || o.price < next->price)) next = &o;
            if (!next) break;
            const std::string kind = next->kind;
            if (!BuyStep(kind)) return false;
            battle.bought.push_back(kind);
            rows = ReadGuild();
        }
        // Gems: the upgrade that adds most strength per gem among the kinds to be fielded.
        while (true) {
            const int gems = GlobalData::GetInt("Gems");
            const Owned* next = nullptr;
            double best_gain = 0;
            for (const Owned& o : BestArmy(rows)) {
                if (o.level > gems) continue;
                const double gain = (Strength(o.kind, o.level + 1) - Strength(o.kind, o.level)) / o.level;
                if (!next || gain > best_gain) {
                    best_gain = gain;
                    for (const Owned& r : rows)
                        if (r.kind == o.kind) next = &r;
                }
            }
            if (!next) break;
            const std::string kind = next->kind;
            const int level = next->level + 1;
            if (!BuyStep(kind)) return false;
            battle.upgraded.emplace_back(kind, level);
            rows = ReadGuild();
        }
        army_ = BestArmy(rows);
        return Go("BtnMenu", kMenuScene, "menu");
    }

    std::vector<InventoryPlayerSlots*> Slots() {
        std::vector<InventoryPlayerSlots*> slots(kSlotCount, nullptr);
        for (engine::GameObject* o : AllObjects(scene()))
            if (auto* slot = o->GetComponent<InventoryPlayerSlots>()) {
                const std::string_view role = RoleName(*o);  // "Slot1".."Slot6"
                if (role.size() == 5 && role[4] >= '1' && role[4] <= '6')
                    slots[static_cast<size_t>(role[4] - '1')] = slot;
            }
        return slots;
    }

    bool Prepare(CareerBattle& battle) {
        if (!Go("BtnInventory", kInventoryScene, "inventory")) return false;
        std::vector<InventoryPlayerSlots*> slots = Slots();
        if (std::count(slots.begin(), slots.end(), nullptr) > 0)
            return Fail("the inventory shows fewer than six slots");
        const auto wanted = [&](const std::string& kind) {
            return std::any_of(army_.begin(), army_.end(), [&](const Owned& o) { return o.kind == kind; });
        };
        for (const Owned& o : army_) {
            const auto placed =
                std::find_if(slots.begin(), slots.end(), [&](auto* s) { return s->choosed_unit == o.kind; });
            if (placed != slots.end()) continue;
            // The first slot that is empty or holds a kind not wanted any more.
            const auto free =
                std::find_if(slots.begin(), slots.end(), [&](auto* s) { return !wanted(s->choosed_unit); });
            if (free == slots.end()) break;
            if (!Tap("Btn" + o.kind) || !Tap("BtnSlot" + std::to_string(free - slots.begin() + 1))) return false;
            if ((*free)->choosed_unit != o.kind) return Fail("the inventory did not take " + o.kind);
        }
        for (const InventoryPlayerSlots* s : slots)
            if (!s->choosed_unit.empty()) battle.slots.push_back(s->choosed_unit);
        // The newest level; after a few defeats in a row a level or more below it, where a victory
        // pays its gold (and still a gem's chance) while the army grows.
        const int max_level = GlobalData::GetInt("MaxLevel");
        const int back = std::clamp(losses_in_row_ - kRetreatAfterLosses + 1, 0, kDeepestRetreat);
        const int target = std::max(1, max_level - back);
        for (int taps = 0; GlobalData::GetInt("CurrentLevel") != target; ++taps) {
            const int before = GlobalData::GetInt("CurrentLevel");
            if (!Tap(before < target ? "BtnNext" : "BtnPrev")) return false;
            if (GlobalData::GetInt("CurrentLevel") == before || taps > 100000) return Fail("the level did not change");
        }
        battle.level = GlobalData::GetInt("CurrentLevel");
        return true;
    }

    bool Fight(CareerBattle& battle, uint64_t seed) {
        const int gold_before = GlobalData::GetInt("Gold"), gems_before = GlobalData::GetInt("Gems");
        // The battle's random source is seeded as its scene loads, as a separate battle's is, so
        // what the menus drew before does not change the battle.
        const std::function<void()> before_load = eng_.scenes().onBeforeLoad;
        eng_.scenes().onBeforeLoad = [before_load, seed] {
            if (before_load) before_load();
            engine::Random::Seed(seed);
        };
        const bool up = Go("BtnPlay", kBattleScene, "battle");
        eng_.scenes().onBeforeLoad = before_load;
        if (!up) return false;
        BattleBot bot(options_.bot);
        const uint64_t frame_limit = static_cast<uint64_t>(std::ceil(options_.max_time / kFrameSeconds)) * 4 + 600;
        const DefaultGameController* controller = nullptr;
        for (uint64_t frame = 0;; ++frame) {
            bot.Act(eng_);
            eng_.Tick(kFrameSeconds);
            controller = DefaultGameController::default_controller.get();
            if (controller && controller->isGameFinished) break;
            if ((controller && controller->CurrentRoundTime >= options_.max_time) || frame >= frame_limit) break;
        }
        battle.finished = controller && controller->isGameFinished;
        battle.won = battle.finished && controller->AllyHealth > 0;
        battle.battle_time_s = controller ? controller->CurrentRoundTime : 0;
        if (battle.finished) {
            // The end screen's "Menu" shows with the screen.
            bool shown = false;
            for (int i = 0; i < kEndScreenWaitFrames && !shown; ++i) {
                eng_.Tick(kFrameSeconds);
                shown = scene().Find("BtnMenu") != nullptr;
            }
            if (!shown) return Fail("the end screen did not show");
            Frames(kSettleFrames);  // its buttons take their first tick, where they start listening
        } else {
            // Cut off: the pause panel's "Menu" saves what the battle gathered.
            if (!Tap("BtnPause")) return false;
            Frames(12);
        }
        if (!Go("BtnMenu", kMenuScene, "menu")) return false;
        battle.gold = GlobalData::GetInt("Gold");
        battle.gems = GlobalData::GetInt("Gems");
        battle.gold_earned = battle.gold - gold_before;
        battle.gems_earned = battle.gems - gems_before;
        battle.max_level = GlobalData::GetInt("MaxLevel");
        losses_in_row_ = battle.won ? 0 : losses_in_row_ + 1;
        return true;
    }

private:
    engine::Engine& eng_;
    const SimOptions& options_;
    CareerResult& out_;
    std::vector<Owned> army_;
    int losses_in_row_ = 0;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

nlohmann::ordered_json BattleObject(const CareerResult& career, const CareerBattle& b) {
    nlohmann::ordered_json j;
    j["career"] = career.seed;
    j["battle"] = b.number;
    j["level"] = b.level;
    j["won"] = b.won;
    j["finished"] = b.finished;
    j["battle_time_s"] = std::round(b.battle_time_s * 1000) / 1000;
    j["gold"] = b.gold;
    j["gems"] = b.gems;
    j["gold_earned"] = b.gold_earned;
    j["gems_earned"] = b.gems_earned;
    j["max_level"] = b.max_level;
    j["bought"] = b.bought;
    nlohmann::ordered_json up = nlohmann::ordered_json::array();
    for (const auto& [kind, level] : b.upgraded) up.push_back({{"kind", kind}, {"level", level}});
    j["upgraded"] = up;
    j["slots"] = b.slots;
    return j;
}

}  // namespace

CareerResult RunCareer(const SimOptions& options, uint64_t seed, int battles) {
    CareerResult out;
    out.seed = seed;
    GlobalStats::ClearStatistics();
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    engine::PrefsStore store = OpenSimStore(options);
    {
        engine::HeadlessPlatform platform;
        engine::Engine eng(platform, &store);
        content::RegisterScenes(eng.scenes());
        engine::Random::Seed(seed);
        eng.scenes().LoadSceneNow(kMenuScene);
        Player player(eng, options, out);
        player.Frames(kSettleFrames);
        // A stop request ends the career before its next battle; the last one is saved.
        for (int n = 1; n <= battles && !StopRequested(); ++n) {
            CareerBattle battle;
            battle.number = n;
            if (!player.Shop(battle) || !player.Prepare(battle) || !player.Fight(battle, BattleSeed(seed, n))) break;
            out.battles.push_back(std::move(battle));
        }
        // The store is written at every scene change; the last frame's changes go with the engine.
    }
    GlobalStats::ClearStatistics();
    engine::Log::Clear();
    return out;
}

CareerSummary SummariseCareer(const CareerResult& career) {
    CareerSummary s;
    s.seed = career.seed;
    s.battles = static_cast<int>(career.battles.size());
    int streak = 0;
    int last_new_kind = 0;  // battle number of the last new kind (0: the career's start)
    int owned_for_sale = 0;
    for (const CareerBattle& b : career.battles) {
        if (b.won) ++s.wins;
        streak = b.won ? 0 : streak + 1;
        s.longest_losing_streak = std::max(s.longest_losing_streak, streak);
        if (b.number <= 100) s.longest_losing_streak_first_100 = std::max(s.longest_losing_streak_first_100, streak);
        s.gold_earned += b.gold_earned;
        s.gems_earned += b.gems_earned;
        if (!b.bought.empty()) {
            // Bought before battle n: n - 1 battles were played since the last new kind.
            s.longest_wait_for_a_kind = std::max(s.longest_wait_for_a_kind, b.number - 1 - last_new_kind);
            last_new_kind = b.number - 1;
        }
        owned_for_sale += static_cast<int>(b.bought.size());
        s.kinds_bought += static_cast<int>(b.bought.size());
    }
    s.bought_out = career.kinds_for_sale > 0 && owned_for_sale >= career.kinds_for_sale;
    // A guild not bought out yet is still waited on at the end.
    if (!s.bought_out) s.longest_wait_for_a_kind = std::max(s.longest_wait_for_a_kind, s.battles - last_new_kind);
    std::vector<int> marks(std::begin(kCheckpoints), std::end(kCheckpoints));
    if (std::find(marks.begin(), marks.end(), s.battles) == marks.end()) marks.push_back(s.battles);
    std::sort(marks.begin(), marks.end());
    for (const int m : marks)
        if (m >= 1 && m <= s.battles)
            s.level_after.emplace_back(m, career.battles[static_cast<size_t>(m - 1)].max_level);
    return s;
}

std::string CareerBattleText(const CareerResult& career, const CareerBattle& b) {
    std::string bought;
    for (const std::string& kind : b.bought) bought += (bought.empty() ? "" : ", ") + kind;
    for (const auto& [kind, level] : b.upgraded)
        bought += (bought.empty() ? "" : ", ") + kind + " to level " + std::to_string(level);
    char line[512];
    std::snprintf(line, sizeof line,
                  "career %llu battle %d: level %d %s after %.1f s, gold %d (%+d), gems %d (%+d)%s%s",
                  static_cast<unsigned long long>(career.seed), b.number, b.level,
                  b.won ? "won" : (b.finished ? "lost" : "cut off"), b.battle_time_s, b.gold, b.gold_earned, b.gems,
                  b.gems_earned, bought.empty() ? "" : "; bought ", bought.c_str());
    return line;
}

std::string CareerBattleJson(const CareerResult& career, const CareerBattle& b) {
    return BattleObject(career, b).dump();
}

std::string CareerSummaryText(const CareerSummary& s) {
    std::string levels;
    for (const auto& [after, level] : s.level_after)
        levels += (levels.empty() ? "" : ", ") + std::string("level ") + std::to_string(level) + " after " +
                  std::to_string(after);
    char line[512];
    std::snprintf(
        line, sizeof line,
        "career %llu: %d battles, %d won; %s; longest losing streak %d (%d in the first 100); gold earned %d, "
        "gems earned %d; %d kinds bought%s, at most %d battles between two",
        static_cast<unsigned long long>(s.seed), s.battles, s.wins, levels.c_str(), s.longest_losing_streak,
        s.longest_losing_streak_first_100, s.gold_earned, s.gems_earned, s.kinds_bought,
        s.bought_out ? " (the guild is bought out)" : "", s.longest_wait_for_a_kind);
    return line;
}

std::string CareerSummaryJson(const CareerSummary& s) {
    nlohmann::ordered_json j;
    j["career"] = s.seed;
    j["battles"] = s.battles;
    j["wins"] = s.wins;
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [after, level] : s.level_after) levels[std::to_string(after)] = level;
    j["level_after"] = levels;
    j["longest_losing_streak"] = s.longest_losing_streak;
    j["longest_losing_streak_first_100"] = s.longest_losing_streak_first_100;
    j["gold_earned"] = s.gold_earned;
    j["gems_earned"] = s.gems_earned;
    j["kinds_bought"] = s.kinds_bought;
    j["bought_out"] = s.bought_out;
    j["longest_wait_for_a_kind"] = s.longest_wait_for_a_kind;
    return j.dump();
}

namespace {

struct Medians {
    std::vector<std::pair<int, double>> level_after;
    double streak = 0, streak_100 = 0, gold = 0, gems = 0, wait = 0, wins = 0;
};

Medians MediansOf(const std::vector<CareerSummary>& summaries) {
    Medians m;
    const auto median = [&](auto field) {
        std::vector<double> v;
        for (const CareerSummary& s : summaries) v.push_back(field(s));
        return Median(v);
    };
    m.streak = median([](const CareerSummary& s) { return s.longest_losing_streak; });
    m.streak_100 = median([](const CareerSummary& s) { return s.longest_losing_streak_first_100; });
    m.gold = median([](const CareerSummary& s) { return s.gold_earned; });
    m.gems = median([](const CareerSummary& s) { return s.gems_earned; });
    m.wait = median([](const CareerSummary& s) { return s.longest_wait_for_a_kind; });
    m.wins = median([](const CareerSummary& s) { return s.wins; });
    if (!summaries.empty())
        for (size_t i = 0; i < summaries.front().level_after.size(); ++i) {
            const int after = summaries.front().level_after[i].first;
            std::vector<double> v;
            for (const CareerSummary& s : summaries)
                for (const auto& [a, level] : s.level_after)
                    if (a == after) v.push_back(level);
            m.level_after.emplace_back(after, Median(v));
        }
    return m;
}

}  // namespace

std::string CareersMedianText(const std::vector<CareerSummary>& summaries) {
    const Medians m = MediansOf(summaries);
    std::string levels;
    char part[64];
    for (const auto& [after, level] : m.level_after) {
        std::snprintf(part, sizeof part, "%slevel %g after %d", levels.empty() ? "" : ", ", level, after);
        levels += part;
    }
    char line[512];
    std::snprintf(line, sizeof line,
                  "median of %zu careers: %g won; %s; longest losing streak %g (%g in the first 100); gold earned %g, "
                  "gems earned %g; at most %g battles between two new kinds",
                  summaries.size(), m.wins, levels.c_str(), m.streak, m.streak_100, m.gold, m.gems, m.wait);
    return line;
}

std::string CareersMedianJson(const std::vector<CareerSummary>& summaries) {
    const Medians m = MediansOf(summaries);
    nlohmann::ordered_json j;
    j["careers"] = summaries.size();
    j["wins"] = m.wins;
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [after, level] : m.level_after) levels[std::to_string(after)] = level;
    j["level_after"] = levels;
    j["longest_losing_streak"] = m.streak;
    j["longest_losing_streak_first_100"] = m.streak_100;
    j["gold_earned"] = m.gold;
    j["gems_earned"] = m.gems;
    j["longest_wait_for_a_kind"] = m.wait;
    return j.dump();
}

std::string CareerToJson(const CareerResult& career) {
    nlohmann::ordered_json j;
    j["seed"] = career.seed;
    j["error"] = career.error;
    j["kinds_for_sale"] = career.kinds_for_sale;
    nlohmann::ordered_json battles = nlohmann::ordered_json::array();
    for (const CareerBattle& b : career.battles) battles.push_back(BattleObject(career, b));
    j["battles"] = battles;
    return j.dump();
}

std::optional<CareerResult> CareerFromJson(const std::string& text) {
    // Read without exceptions (the browser build has none): a field of the wrong type or missing
    // makes the whole text unreadable.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    bool ok = j.is_object();
    const auto field = [&](const nlohmann::json& o, const char* name, auto is) -> const nlohmann::json& {
        static const nlohmann::json none;
        const auto it = o.find(name);
        if (it == o.end() || !((*it).*is)()) {
            ok = false;
            return none;
        }
        return *it;
    };
    const auto number = &nlohmann::json::is_number;
    const auto whole = &nlohmann::json::is_number_integer;
    const auto texts = [&](const nlohmann::json& list) {
        std::vector<std::string> out;
        for (const nlohmann::json& t : list)
            if (t.is_string()) out.push_back(t.get<std::string>());
            else ok = false;
        return out;
    };
    if (!ok) return std::nullopt;
    CareerResult c;
    c.seed = field(j, "seed", &nlohmann::json::is_number_unsigned).get<uint64_t>();
    c.error = field(j, "error", &nlohmann::json::is_string).get<std::string>();
    c.kinds_for_sale = field(j, "kinds_for_sale", whole).get<int>();
    for (const nlohmann::json& b : field(j, "battles", &nlohmann::json::is_array)) {
        if (!b.is_object()) return std::nullopt;
        CareerBattle battle;
        battle.number = field(b, "battle", whole).get<int>();
        battle.level = field(b, "level", whole).get<int>();
        battle.won = field(b, "won", &nlohmann::json::is_boolean).get<bool>();
        battle.finished = field(b, "finished", &nlohmann::json::is_boolean).get<bool>();
        battle.battle_time_s = field(b, "battle_time_s", number).get<double>();
        battle.gold = field(b, "gold", whole).get<int>();
        battle.gems = field(b, "gems", whole).get<int>();
        battle.gold_earned = field(b, "gold_earned", whole).get<int>();
        battle.gems_earned = field(b, "gems_earned", whole).get<int>();
        battle.max_level = field(b, "max_level", whole).get<int>();
        battle.bought = texts(field(b, "bought", &nlohmann::json::is_array));
        for (const nlohmann::json& u : field(b, "upgraded", &nlohmann::json::is_array)) {
            if (!u.is_object()) return std::nullopt;
            battle.upgraded.emplace_back(field(u, "kind", &nlohmann::json::is_string).get<std::string>(),
                                         field(u, "level", whole).get<int>());
        }
        battle.slots = texts(field(b, "slots", &nlohmann::json::is_array));
        if (!ok) return std::nullopt;
        c.battles.push_back(std::move(battle));
    }
    if (!ok) return std::nullopt;
    return c;
}

}  // namespace game::sim
