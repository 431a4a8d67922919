/*
 * Turns the simulator's command line into a SimOptions plus one error text, and holds the usage
 * and help texts. The parser walks the arguments once; the two switches without a value are set on
 * the spot, while each other option is looked up in a table of small readers that check the value
 * and store it. After the walk come the rules between options, such as what --career or --chaos
 * rules out. The first mistake ends the work, as every later step runs only while the error is
 * empty. The options read up to then stay in the result, so a caller has to look at the error
 * first.
 */
#include "tools/sim/sim_options.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>

#include "engine/core/shown_text.h"
#include "game/battle/control/default_unit_button.h"

namespace game::sim {
namespace {

// The message in ReadSlots and the help text spell out this 6 by hand, so they have to change
// along with it.
constexpr size_t kMaxSlots = 6;
// A long soak can ask for a day of game time, but not for an endless battle.
constexpr double kMaxGameSeconds = 7 * 24 * 3600.0;
// Bounds both --battles and --career. The --career message prints this constant, but the one for
// --battles has the number written into its text.
constexpr int kMaxBattles = 1'000'000;
// More jobs than this would only queue on the cores.
constexpr int kMaxJobs = 64;

// The pieces are joined into one line, so each one but the last ends in a space to keep the
// options apart.
constexpr std::string_view kUsage =
    "usage: lanebound-sim [--mode classic|arena] [--level N] [--slots A,B,...] [--unit-level N] "
    "[--player-level N] [--seed N] [--battles K] [--max-time S] [--bot human|greedy|idle] [--speed 1|2] "
    "[--data-dir DIR] [--json] [--jobs K] [--career N [--careers M] [--plot FILE.png]] [--chaos S] [--help]";

// The options that shape a battle; a chaos run picks its own screens, modes and profiles.
constexpr std::array<std::string_view, 14> kBattleOnly{"--mode",     "--level",   "--slots",  "--unit-level",
                                                      "--player-level", "--battles", "--max-time", "--bot",
                                                      "--speed",    "--json",    "--jobs",   "--career",
                                                      "--careers",  "--plot"};

std::string Quoted(std::string_view text) { return engine::ShownText(text); }

// Succeeds only when the entire text is the number. For "12x" from_chars stops at the x, so the
// end check fails, yet out already holds 12: a caller must not use out after false. Leading spaces
// and a plus sign are refused, and so is a number too large for T.
template <class T>
bool ReadWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Levels start at 1: a unit level of 0 means the kind is not owned, and level 0 does not exist.
std::string ReadLevel(std::string_view flag, std::string_view text, std::optional<int>& out) {
    // Read into a local first, so that a refused value such as "0" leaves the optional empty and
    // the default from SimOptions still applies.
    int value = 0;
    if (!ReadWhole(text, value) || value < 1)
        return std::string(flag) + ": needs a whole number of 1 or more, got " + Quoted(text);
    out = value;
    return {};
}

// A player can put each of their kinds into at most one of the six slots; only the kinds that
// have a card price can be summoned at all.
std::string ReadSlots(std::string_view text, std::optional<std::vector<std::string>>& out) {
    std::vector<std::string> slots;
    // Start of the current name. It can reach the text's size but not pass it: for "A," it ends at
    // 2, where substr gives an empty name instead of throwing, and that name goes through the same
    // checks as the others.
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        const std::string_view name = text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        if (DefaultUnitButton::CostOf(name) <= 0) return "--slots: unknown unit class " + Quoted(name);
        if (std::find(slots.begin(), slots.end(), name) != slots.end())
            return "--slots: " + Quoted(name) + " is given twice";
        slots.emplace_back(name);
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    // Counted after the loop, so an unknown or repeated name is reported before the number of
    // names is.
    if (slots.size() > kMaxSlots) return "--slots: at most 6 unit classes, got " + std::to_string(slots.size());
    out = std::move(slots);
    return {};
}

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view SimUsage() { return kUsage; }

std::string_view ModeName(SimMode mode) { return mode == SimMode::Arena ? "arena" : "classic"; }

// The defaults and limits in this text are typed by hand: a change to a default in SimOptions or
// to a limit above has to be repeated here.
std::string SimHelp() {
    std::string help(kUsage);
    help +=
        "\n\nRuns battles of the real battle scene without a window, at a fixed step of 1/60 s, with a bot\n"
        "that plays through the unit cards, lane buttons and mana button.\n\n"
        "  --mode classic|arena  battle mode (default classic)\n"
        "  --level N             Classic level fought, also the highest unlocked (default 1)\n"
        "  --slots A,B,...       unit classes in battle slot order, at most 6 (default Warrior)\n"
        "  --unit-level N        level of every kind in the slots (default 1)\n"
        "  --player-level N      player level (default 1)\n"
        "  --seed N              seed of the first battle (default 1)\n"
        "  --battles K           battles to run, with seeds N to N+K-1 (default 1)\n"
        "  --max-time S          game seconds after which a battle is cut off (default 1800)\n"
        "  --bot human|greedy|idle  human mixes its cards over the lanes where enemies come; greedy\n"
        "                        always plays its costliest card on the most threatened lane; idle\n"
        "                        never touches anything (default human)\n"
        "  --speed 1|2           the battle speed button's choice (\"BattleSpeed\"): 2 runs two engine\n"
        "                        frames per displayed frame; the bot still acts before every engine frame\n"
        "                        (default 1)\n"
        "  --data-dir DIR        play on the profile in DIR (written back like the game does); only the\n"
        "                        options given replace its values. While another game or simulator\n"
        "                        holds that profile, the battles are played without saving (one line\n"
        "                        says so). Default: a fresh in-memory profile\n"
        "  --json                one JSON object per battle, then a summary object\n"
        "  --jobs K              run the battles (or careers) K at a time in child processes; the output\n"
        "                        is the same as with one (default 1, at most 64)\n"
        "  --career N            no separate battles: N battles of one profile, played as a sensible\n"
        "                        player plays through the menu, guild and inventory screens (buy the\n"
        "                        cheapest kind the gold pays for, spend gems on upgrades, field the six\n"
        "                        best kinds, fight the newest level). One line per battle, then a\n"
        "                        summary. A fresh profile unless --data-dir; takes --seed, --bot,\n"
        "                        --max-time, --json, --jobs, --careers and --plot\n"
        "  --careers M           M careers from fresh profiles, seeds S to S+M-1, then their medians\n"
        "  --plot FILE.png       draw the careers' highest level (blue, left scale) and win rate over the\n"
        "                        last ten battles (orange, right scale 0 to 100 %) against the battle\n"
        "                        number; grid lines every 25 battles and 10 levels\n"
        "  --chaos S             no battles: S game seconds of random taps, drags and multi-finger touches\n"
        "                        over every screen, from several starting profiles (with --data-dir: that\n"
        "                        profile only). Prints one summary line; exits 1 when a balance went below\n"
        "                        zero or the store did not load again. Takes only --seed and --data-dir\n"
        "  --help                this text\n"
        "\n"
        "SIGTERM or SIGINT (Ctrl-C) stop battles and careers before their next battle: the battle\n"
        "under way ends and is saved, the lines so far and the summary are printed, and the exit\n"
        "status is 128 plus the signal's number (143 for SIGTERM, 130 for SIGINT).\n";
    return help;
}

// An option given twice keeps its last value, since each reader simply overwrites the field.
SimOptionsResult ParseSimOptions(const std::vector<std::string>& args) {
    SimOptionsResult result;
    SimOptions& o = result.options;
    std::string& error = result.error;

    // Kept because the fields alone cannot tell a given option from a default one, for example
    // "--battles 1". Only words in option position are noted here, as a value is skipped together
    // with its option.
    std::string_view battle_flag;  // the first battle-only option given
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string_view flag = args[i];
        if (const auto it = std::find(kBattleOnly.begin(), kBattleOnly.end(), flag);
            battle_flag.empty() && it != kBattleOnly.end())
            battle_flag = *it;
        // The switches are handled before the table, because every table entry takes the next
        // argument as its value.
        if (flag == "--json") {
            o.json = true;
            continue;
        }
        // Does not end the parsing: the arguments after it are still checked, so help and an error
        // can both be set.
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            continue;
        }
        using Reader = std::function<std::string(std::string_view)>;
        // Reads straight into out and checks the range afterwards. With "--jobs 65" the field
        // holds 65 when the error comes back, which is harmless only as long as the caller stops
        // on an error.
        const auto whole = [&](std::string_view flag, std::string_view v, int low, int high, int& out) -> std::string {
            if (!ReadWhole(v, out) || out < low || out > high)
                return std::string(flag) + ": needs a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high) + ", got " + Quoted(v);
            return {};
        };
        // The readers capture locals by reference and live for one turn of the loop. The array
        // size has to equal the number of entries: a spare one would have an empty name and an
        // empty function, which an empty argument would match and which throws when called.
        const std::array<std::pair<std::string_view, Reader>, 16> readers{{
            {"--jobs", [&](std::string_view v) { return whole("--jobs", v, 1, kMaxJobs, o.jobs); }},
            {"--career",
             [&](std::string_view v) -> std::string {
                 // A local, so that career stays unset on a bad value; being set is what switches
                 // on the career rules below.
                 int n = 0;
                 std::string e = whole("--career", v, 1, kMaxBattles, n);
                 if (e.empty()) o.career = n;
                 return e;
             }},
            {"--careers", [&](std::string_view v) { return whole("--careers", v, 1, 10000, o.careers); }},
            {"--plot",
             [&](std::string_view v) -> std::string {
                 if (v.empty()) return "--plot: needs a file name";
                 o.plot = std::filesystem::path(v);
                 return {};
             }},
            {"--mode",
             [&](std::string_view v) -> std::string {
                 if (v == "classic") o.mode = SimMode::Classic;
                 else if (v == "arena") o.mode = SimMode::Arena;
                 else return "--mode: must be classic or arena, got " + Quoted(v);
                 return {};
             }},
            {"--level", [&](std::string_view v) { return ReadLevel("--level", v, o.level); }},
            {"--unit-level", [&](std::string_view v) { return ReadLevel("--unit-level", v, o.unit_level); }},
            {"--player-level", [&](std::string_view v) { return ReadLevel("--player-level", v, o.player_level); }},
            {"--slots", [&](std::string_view v) { return ReadSlots(v, o.slots); }},
            {"--seed",
             [&](std::string_view v) -> std::string {
                 // The seed is unsigned, and from_chars takes no minus sign for such a type, so
                 // "-1" is refused rather than wrapped to a huge seed.
                 if (!ReadWhole(v, o.seed)) return "--seed: needs a whole number of 0 or more, got " + Quoted(v);
                 return {};
             }},
            {"--battles",
             [&](std::string_view v) -> std::string {
                 if (!ReadWhole(v, o.battles) || o.battles < 1 || o.battles > kMaxBattles)
                     return "--battles: needs a whole number from 1 to 1000000, got " + Quoted(v);
                 return {};
             }},
            {"--max-time",
             [&](std::string_view v) -> std::string {
                 double s = 0;
                 // from_chars also reads "nan" and "inf". NaN would slip through both comparisons,
                 // which are false for it, hence the isfinite test. The limit itself, 604800, is
                 // still accepted.
                 if (!ReadWhole(v, s) || !std::isfinite(s) || s <= 0 || s > kMaxGameSeconds)
                     return "--max-time: needs a number of game seconds above 0 (at most a week), got " + Quoted(v);
                 o.max_time = s;
                 return {};
             }},
            {"--bot",
             [&](std::string_view v) -> std::string {
                 if (v == "human") o.bot = BotKind::Human;
                 else if (v == "greedy") o.bot = BotKind::Greedy;
                 else if (v == "idle") o.bot = BotKind::Idle;
                 else return "--bot: must be human, greedy or idle, got " + Quoted(v);
                 return {};
             }},
            {"--speed",
             [&](std::string_view v) -> std::string {
                 // Compared as text, so "02" or "1.0" is refused too.
                 if (v == "1") o.speed = 1;
                 else if (v == "2") o.speed = 2;
                 else return "--speed: must be 1 or 2, got " + Quoted(v);
                 return {};
             }},
            {"--chaos",
             [&](std::string_view v) -> std::string {
                 double s = 0;
                 if (!ReadWhole(v, s) || !std::isfinite(s) || s <= 0 || s > kMaxGameSeconds)
                     return "--chaos: needs a number of game seconds above 0 (at most a week), got " + Quoted(v);
                 o.chaos = s;
                 return {};
             }},
            {"--data-dir",
             [&](std::string_view v) -> std::string {
                 if (v.empty()) return "--data-dir: needs a folder";
                 // A folder that does not exist yet is made; anything else in its place is a mistake.
                 // (stat rather than std::filesystem: the browser build reads these options too.)
                 struct stat found {};
                 // stat needs a terminated string, which a view does not promise, hence the copy.
                 // It follows links, so a link to a folder counts as a folder. When stat fails for
                 // whatever reason, the path is accepted here.
                 if (stat(std::string(v).c_str(), &found) == 0 && !S_ISDIR(found.st_mode))
                     return "--data-dir: " + Quoted(v) + " is not a folder";
                 o.data_dir = std::filesystem::path(v);
                 return {};
             }},
        }};
        const auto reader = std::find_if(readers.begin(), readers.end(), [&](const auto& r) { return r.first == flag; });
        // Tested before the missing value, so an unknown word at the very end is reported as
        // unknown.
        if (reader == readers.end()) {
            error = "unknown argument " + Quoted(flag);
        } else if (i + 1 >= args.size()) {
            error = std::string(flag) + ": needs a value";
        } else {
            // Takes the next argument whatever it looks like: in "--level --json" the reader gets
            // "--json" and refuses it as a number.
            error = reader->second(args[++i]);
        }
    }
    // The rules between options wait until all arguments are read, so the order on the command
    // line does not matter.
    if (error.empty() && o.career) {
        // A career picks its own levels and army through the screens.
        for (const std::string_view flag :
             {"--mode", "--level", "--slots", "--unit-level", "--player-level", "--battles", "--speed", "--chaos"})
            if (std::find(args.begin(), args.end(), flag) != args.end()) {
                // Names the first match in the order of the list above, not of the command line.
                error = "--career: cannot be combined with " + std::string(flag) +
                        " (the career chooses through the screens)";
                break;
            }
        if (error.empty() && o.data_dir && o.careers > 1)
            error = "--careers: several careers cannot share one --data-dir";
    }
    // Careers are left out because the check before this one already limits them to one per
    // folder.
    if (error.empty() && !o.career && o.data_dir && o.jobs > 1)
        error = "--jobs: battles on one --data-dir profile follow each other and run in one job";
    if (error.empty() && !o.career && (o.plot || o.careers != 1))
        error = std::string(o.plot ? "--plot" : "--careers") + ": needs --career";
    // A career with --chaos was refused above, so this catches the remaining battle options and
    // names the one given first.
    if (error.empty() && o.chaos && !battle_flag.empty())
        error = "--chaos: cannot be combined with " + std::string(battle_flag) + " (it takes only --seed and --data-dir)";
    return result;
}

// Starts at 1 to skip the program's name. The result owns its strings and paths, so it outlives
// the local args.
SimOptionsResult ParseSimOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseSimOptions(args);
}

}  // namespace game::sim
