// The desktop game's options: every option read, bad values and unknown options reported (the
// game then prints the usage line and exits with status 2), never thrown.
//
// The executable's own sources are not in the game library; the parser is compiled in here.
#include "app/command_line.cpp"  // NOLINT(bugprone-suspicious-include)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/prefs/temp_dir.h"

namespace app {
namespace {

// The list is taken by value so that the program name can go in front, where argv[0] stands. Only
// pointers are held, so a string passed through c_str() must outlive the call. No null pointer
// follows the last argument: the count alone marks the end.
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "lanebound");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, EveryOptionIsRead) {
    const CommandLine cl = Parse({"--data-dir", "/tmp/p", "--seed", "42", "--scene", "guild", "--window", "800x600",
                                  "--mute", "--screenshot", "/tmp/x.png", "--frames", "240", "--stats", "--units", "200"});
    EXPECT_EQ(cl.error, "");
    EXPECT_EQ(cl.dataDir, std::filesystem::path("/tmp/p"));
    EXPECT_EQ(cl.seed, 42u);
    // Scenes are stored as numbers: "guild" is entry 3 of the name list in the next test.
    EXPECT_EQ(cl.scene, 3);
    EXPECT_EQ(cl.window.width, 800);
    EXPECT_EQ(cl.window.height, 600);
    EXPECT_TRUE(cl.mute);
    EXPECT_EQ(cl.screenshot, std::filesystem::path("/tmp/x.png"));
    EXPECT_EQ(cl.frames, 240);
    EXPECT_TRUE(cl.stats);
    EXPECT_EQ(cl.units, 200);
    EXPECT_FALSE(cl.autoplay);
    EXPECT_FALSE(cl.help);

    const CommandLine plain = Parse({});
    EXPECT_EQ(plain.error, "");
    EXPECT_EQ(plain.scene, 0) << "the menu by default";
    EXPECT_EQ(plain.window.width, 1280);
    EXPECT_EQ(plain.window.height, 720);
    // No frame count was given. The value cannot be mistaken for a given one, since zero and
    // negative counts are refused as arguments.
    EXPECT_EQ(plain.frames, -1);
    EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(CommandLineTest, SceneNamesAndAutoplay) {
    const char* names[] = {"menu", "battle", "inventory", "guild", "stats", "donation"};
    // The position in the list is the expected scene number, so the order of the names matters:
    // "battle" must give 1 and "donation" 5.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Parse({"--scene", names[i]}).scene, i) << names[i];
    EXPECT_EQ(Parse({"--autoplay"}).scene, 1) << "the bot starts in a battle";
    // The named scene wins over the battle that --autoplay alone would choose.
    EXPECT_EQ(Parse({"--autoplay", "--scene", "menu"}).scene, 0) << "unless a screen is named";
    EXPECT_EQ(Parse({"--units", "50"}).scene, 1) << "the crowd fights in a battle";
}

TEST(CommandLineTest, BadArgumentsAreReported) {
    // Each row is a whole command line that must fail by itself. Number rows cover a missing
    // value, a wrong sign, trailing letters and values out of range; "Menu" shows that scene names
    // are matched with their case.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"extra"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12x"},
        {"--scene", "arena"},
        {"--scene", "Menu"},
        {"--window", "1280"},
        {"--window", "1280x"},
        {"--window", "10x10"},
        {"--window", "100000x720"},
        {"--frames", "0"},
        {"--frames", "-5"},
        {"--frames", "ten"},
        {"--screenshot", "/tmp/x.png"},  // without --frames
        {"--units", "0"},
        {"--units", "5001"},
        {"--units"},
        {"--data-dir", ""},
        {"--data-dir"},
    };
    for (const auto& args : bad) {
        // The joined arguments name the failing row in the test output, as in "--seed 12x ".
        std::string shown;
        for (const char* a : args) shown += std::string(a) + " ";
        SCOPED_TRACE(shown);
        // Only the presence of a message is checked here, not its wording.
        EXPECT_NE(Parse(args).error, "");
    }
    EXPECT_NE(UsageLine().find("--screenshot FILE --frames N"), std::string_view::npos);
    EXPECT_NE(HelpText().find("--autoplay"), std::string::npos);
}

TEST(CommandLineTest, ADataFolderThatIsAFileIsABadArgument) {
    lanebound_test::TempDir dir;
    const std::string file = (dir.path() / "notes.txt").string();
    lanebound_test::WriteFileBytes(file, "not a folder");
    const std::string link = (dir.path() / "link").string();
    std::filesystem::create_symlink(dir.path(), link);
    // Neither "new" nor "profile" exists, so a path whose parent is missing too must pass the
    // parser.
    const std::string missing = (dir.path() / "new" / "profile").string();

    EXPECT_NE(Parse({"--data-dir", file.c_str()}).error.find("is not a folder"), std::string::npos);
    EXPECT_EQ(Parse({"--data-dir", link.c_str()}).error, "") << "a link to a folder is a folder";
    EXPECT_EQ(Parse({"--data-dir", missing.c_str()}).error, "") << "a missing folder is made at start";
}

// A bad argument is shown in the message, but a 100 KB one is cut and a newline cannot break the
// message's one line.
TEST(CommandLineTest, ABadArgumentIsShownShortAndOnOneLine) {
    // Two dashes and 100000 letters make the 100002 bytes that the message must report, although
    // the message itself stays under 200 characters.
    const std::string huge = "--" + std::string(100000, 'x');
    const std::string error = Parse({huge.c_str()}).error;
    EXPECT_LT(error.size(), 200u) << error.size();
    EXPECT_NE(error.find("(100002 bytes)"), std::string::npos) << error;
    // The newline comes out as the four characters \x0a, so the forged second line stays inside
    // the quotes of the first.
    EXPECT_EQ(Parse({"--scene", "menu\nlanebound: all saved"}).error, "unknown scene 'menu\\x0alanebound: all saved'");
}

}  // namespace
}  // namespace app
