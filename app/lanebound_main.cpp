// lanebound: the desktop game.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"
#include "content/art/art_generator.h"
#include "content/scenes/startup_work.h"
#include "engine/engine.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/default_data_dir.h"
#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/profile_lock.h"
#include "engine/render/image_files.h"
#include "engine/time/time.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The texts are drawn in DejaVu Sans (the SDL backend opens these files); without them the game
// would show no words at all, so it does not start.
constexpr const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

std::optional<std::string> MissingFont() {
    std::error_code ec;
    for (const char* font : kFonts)
        if (!std::filesystem::is_regular_file(font, ec)) return font;
    return std::nullopt;
}

// Work time of every frame (the wait for the next frame left out).
class FrameStats {
public:
    void Add(double ms) { frames_.push_back(ms); }
    // Start-up phases, in milliseconds since the process began.
    double windowReady = 0, sceneBuilt = 0, firstFrame = 0;

    void Print() {
        std::printf("start-up to first frame: %.1f ms (window, art and sounds %.1f, first scene %.1f, first frame "
                    "%.1f; art alone %.1f)\n",
                    firstFrame, windowReady, sceneBuilt - windowReady, firstFrame - sceneBuilt,
                    game::art::ArtGenerationMilliseconds());
        if (!frames_.empty()) {
            std::vector<double> sorted = frames_;
            std::sort(sorted.begin(), sorted.end());
            auto at = [&](double p) {
                const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
                return sorted[i];
            };
            std::printf("frames: %zu, frame time ms: p50 %.2f, p90 %.2f, p99 %.2f, max %.2f\n", sorted.size(), at(0.5),
                        at(0.9), at(0.99), sorted.back());
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    }

private:
    std::vector<double> frames_;
};

// The last frame was saved by SDL as a BMP next to the wanted file; it becomes the PNG.
bool BmpToPng(const std::filesystem::path& bmp, const std::filesystem::path& png) {
    const std::optional<engine::Image> picture = engine::ReadBmp(bmp);
    std::error_code ec;
    std::filesystem::remove(bmp, ec);
    return picture && engine::WritePng(*picture, png);
}

// At exit, one line naming what this run changed and could not save.
struct UnsavedAtExit {
    const engine::PrefsStore& prefs;
    ~UnsavedAtExit() { prefs.ReportUnsaved(); }
};

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = Clock::now();
    const app::CommandLine cl = app::ParseCommandLine(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "lanebound: %s\n%s\n", cl.error.c_str(), std::string(app::UsageLine()).c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (const std::optional<std::string> font = MissingFont()) {
        std::fprintf(stderr, "lanebound: the font %s is missing (install fonts-dejavu-core)\n", font->c_str());
        return 1;
    }
    // A bad unit definition, or a unit class, projectile, sound or perk named but missing, stops
    // start-up with one line naming the file and the field.
    if (const std::optional<std::string> error = app::PrepareStart(cl)) {
        std::fprintf(stderr, "lanebound: %s\n", error->c_str());
        return 1;
    }
    // One game per profile: a second one on the same folder would overwrite the first one's
    // progress, so it stops here, before any window opens. The lock is shared with the store
    // opened below and held until exit.
    const std::filesystem::path dataDir = cl.dataDir.value_or(engine::DefaultDataDir());
    std::error_code madeFolder;
    std::filesystem::create_directories(dataDir, madeFolder);
    const std::shared_ptr<engine::ProfileLock> profileLock = engine::ProfileLock::Acquire(dataDir);
    if (profileLock->in_use()) {
        std::fprintf(stderr, "lanebound: the profile in %s is %s; close that game first\n", dataDir.c_str(),
                     profileLock->why_not().c_str());
        return app::kExitProfileInUse;
    }

    // Pictures and sounds are made once, before the first scene asks for them, while SDL opens
    // the window and the sound device: neither touches what the other makes, and together they
    // are most of the start-up.
    std::optional<engine::SdlPlatform> opened;
    content::StartupWork::RunOnThreads([&] { opened.emplace(cl.window.width, cl.window.height); });
    engine::SdlPlatform& platform = *opened;
    // The platform reports a display it cannot open in one line of its own.
    if (!platform.ok()) return 1;
    engine::PrefsStore prefs = engine::OpenPrefsFolder(dataDir);
    // Destroyed after the session's engine, whose scenes may still write on their way out.
    const UnsavedAtExit unsavedAtExit{prefs};
    FrameStats stats;
    stats.windowReady = MillisecondsSince(started);
    app::GameSession session(platform, &prefs, cl);
    engine::Engine& eng = session.engine();
    stats.sceneBuilt = MillisecondsSince(started);
    const std::filesystem::path bmp =
        cl.screenshot ? std::filesystem::path(cl.screenshot->string() + ".bmp") : std::filesystem::path();

    // Fixed 1/60 s frames as fast as they go with --frames, paced to the target rate otherwise.
    const bool fixed = cl.frames > 0;
    double last = platform.NowSeconds();
    for (int frame = 0; !eng.quitRequested() && (!fixed || frame < cl.frames); ++frame) {
        if (cl.screenshot && frame == cl.frames - 1) platform.RequestScreenshot(bmp.string());
        const double frameStart = platform.NowSeconds();
        const Clock::time_point work = Clock::now();
        session.Frame(fixed ? 1.0 / 60 : frameStart - last);
        stats.Add(MillisecondsSince(work));
        if (frame == 0) stats.firstFrame = MillisecondsSince(started);
        last = frameStart;
        if (!fixed) {
            const int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
            platform.SleepUntil(frameStart + 1.0 / fps);
        }
    }
    eng.FlushPrefs();
    if (cl.stats) {
        stats.Print();
        if (cl.units > 0) std::printf("units fighting at the end: %d\n", session.crowdLiving());
    }
    if (cl.screenshot && !BmpToPng(bmp, *cl.screenshot)) {
        std::fprintf(stderr, "lanebound: could not save the screenshot %s\n", cl.screenshot->string().c_str());
        return 1;
    }
    return 0;
}
