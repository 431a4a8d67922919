/*
 * Turns the program's arguments into one CommandLine and supplies the usage and help texts.
 * ParseCommandLine walks the arguments once, reading values through ParseNumber, ParseWindow and
 * SceneIndexOf, then applies the rules that depend on several options together. Nothing is printed
 * here: a problem ends up as text in the error field, which callers must check before they use the
 * other fields. The texts are written by hand, so a new option or scene has to be added to them as
 * well as to the parsing code.
 */
#include "app/command_line.h"

#include <sys/stat.h>

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/shown_text.h"

namespace app {
namespace {

// One row of the scene table. Lookup goes by the stored index, not by the row's position, so rows
// may be reordered. ParseCommandLine also writes the battle's 1 directly, so renumbering must
// reach that line too.
struct SceneName {
    std::string_view name;
    int index;
};
// The scene indexes of the game's six screens.
constexpr SceneName kScenes[] = {{"menu", 0},  {"battle", 1}, {"inventory", 2},
                                 {"guild", 3}, {"stats", 4},  {"donation", 5}};

constexpr int kMinWindow = 320, kMaxWindow = 7680;
constexpr int kMaxUnits = 5000;

// True only when the whole text is one decimal number that fits T. "12a" is refused because
// parsing stops before the "a", yet out already holds 12 by then, so callers must go by the result
// and not by out.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. Both sides share the same limits, so "1280x200" is refused for its height. The
// local copy keeps out untouched on failure.
bool ParseWindow(std::string_view text, WindowSize& out) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    WindowSize w;
    if (!ParseNumber(text.substr(0, x), w.width) || !ParseNumber(text.substr(x + 1), w.height)) return false;
    if (w.width < kMinWindow || w.height < kMinWindow || w.width > kMaxWindow || w.height > kMaxWindow) return false;
    out = w;
    return true;
}

}  // namespace

// The match is exact and case-sensitive. An unknown name gives an empty result rather than 0,
// since 0 is the menu.
std::optional<int> SceneIndexOf(std::string_view name) {
    for (const SceneName& s : kScenes)
        if (s.name == name) return s.index;
    return std::nullopt;
}

std::string_view UsageLine() {
    return "usage: lanebound [--data-dir DIR] [--seed N] [--scene menu|battle|inventory|guild|stats|donation] "
           "[--window WxH] [--mute] [--autoplay] [--screenshot FILE --frames N] [--stats] [--units N] [--help]";
}

std::string HelpText() {
    std::string text(UsageLine());
    text += "\n\n"
            "  --data-dir DIR     where the progress is kept (default $XDG_DATA_HOME/lanebound)\n"
            "  --seed N           seed of the random numbers, for a battle that replays the same\n"
            "  --scene NAME       the screen to open: menu (default), battle, inventory, guild, stats,\n"
            "                     donation\n"
            "  --window WxH       window size in pixels (default 1280x720; F11 toggles full screen)\n"
            "  --mute             no sound and no music\n"
            "  --autoplay         the simulator's bot plays every battle (opens the battle scene)\n"
            "  --screenshot FILE  save the last of --frames frames as a PNG picture and quit\n"
            "  --frames N         run N frames of exactly 1/60 s, then quit\n"
            "  --stats            print frame-time percentiles and peak memory at exit\n"
            "  --units N          keep N units fighting in the battle (opens it; both bases hold),\n"
            "                     to measure a crowded battlefield\n"
            "  --help             this text\n"
            "\n"
            "Exit status: 0 when the game ends (its window closed, or SIGTERM, SIGINT or SIGHUP: the\n"
            "progress is saved first), 1 when it cannot start, 2 for a bad argument (also a --data-dir\n"
            "that is not a folder), 3 when another copy of the game is playing on the same profile.\n";
    return text;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine cl;
    // Keeps the first problem only; parsing goes on, and later failures leave that message in
    // place.
    auto fail = [&](std::string message) {
        if (cl.error.empty()) cl.error = std::move(message);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Each option whose branch reads argv[++i] must be listed here, because this check is what
        // keeps that read inside the array.
        const bool takesValue = a == "--data-dir" || a == "--seed" || a == "--scene" || a == "--window" ||
                                a == "--screenshot" || a == "--frames" || a == "--units";
        if (takesValue && i + 1 >= argc) {
            fail(std::string(a) + " needs a value");
            break;
        }
        if (a == "--data-dir") {
            cl.dataDir = argv[++i];
            // A folder that does not exist yet is made; anything else in its place is a mistake.
            // (stat rather than std::filesystem: the browser build reads this command line too,
            // and its library has no file operations.)
            struct stat found {};
            if (cl.dataDir->empty())
                fail("--data-dir needs a folder");
            else if (stat(cl.dataDir->c_str(), &found) == 0 && !S_ISDIR(found.st_mode))
                fail("--data-dir " + engine::ShownText(argv[i]) + " is not a folder");
        } else if (a == "--seed") {
            uint64_t seed = 0;
            // The unsigned type makes "-1" a failure instead of a huge seed.
            if (!ParseNumber(std::string_view(argv[++i]), seed)) fail("--seed needs a whole number");
            cl.seed = seed;
        } else if (a == "--scene") {
            const std::string_view name = argv[++i];
            if (const std::optional<int> index = SceneIndexOf(name)) {
                cl.scene = *index;
                // The menu's index equals the default, so this flag is what lets "--scene menu
                // --autoplay" stay in the menu.
                cl.sceneGiven = true;
            } else {
                fail("unknown scene " + engine::ShownText(name));
            }
        } else if (a == "--window") {
            if (!ParseWindow(argv[++i], cl.window))
                fail("--window needs WIDTHxHEIGHT, each from " + std::to_string(kMinWindow) + " to " +
                     std::to_string(kMaxWindow));
        } else if (a == "--screenshot") {
            cl.screenshot = argv[++i];
            if (cl.screenshot->empty()) fail("--screenshot needs a file name");
        } else if (a == "--frames") {
            if (!ParseNumber(std::string_view(argv[++i]), cl.frames) || cl.frames < 1)
                fail("--frames needs a whole number of at least 1");
        } else if (a == "--units") {
            if (!ParseNumber(std::string_view(argv[++i]), cl.units) || cl.units < 1 || cl.units > kMaxUnits)
                fail("--units needs a whole number from 1 to " + std::to_string(kMaxUnits));
        } else if (a == "--mute") {
            cl.mute = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--stats") {
            cl.stats = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else {
            fail("unknown option " + engine::ShownText(a));
        }
    }
    // Checked after the loop because the two options may come in either order; a negative count
    // means --frames was not given.
    if (cl.screenshot && cl.frames < 0) fail("--screenshot needs --frames N");
    // The bot and the crowd play in battles: without a screen named, they start in one.
    if ((cl.autoplay || cl.units > 0) && !cl.sceneGiven) cl.scene = 1;
    return cl;
}

}  // namespace app
