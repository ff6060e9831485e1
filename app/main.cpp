// zumbrel: the game in a window, or headless on a script (zumbrel --help).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "app/TerminalLog.h"
#include "app/WindowLoop.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/AudioSystem.h"
#include "platform/BuildSettings.h"
#include "platform/PlatformServices.h"
#include "platform/SqliteStore.h"

using namespace zumbrel;

namespace {

int runHeadless(const AppOptions& options, GameApp::Config config) {
    std::ifstream file;
    std::istream* script = &std::cin;
    if (!options.scriptFile.empty() && options.scriptFile != "-") {
        file.open(options.scriptFile);
        if (!file) {
            std::cerr << "zumbrel: cannot read the script " << options.scriptFile << "\n";
            return 1;
        }
        script = &file;
    }
    AudioSystem::start(true);
    int status = 0;
    {
        GameApp app(config);
        app.start();
        ScriptDriver driver(app, options.maxSeconds);
        status = driver.run(*script, std::cout);
    }
    AudioSystem::shutdown();
    return status;
}

// Wipes the saved data the way the game's own reset component does, without building a scene.
int resetData(const std::string& dataDir) {
    const std::string path = (std::filesystem::path(dataDir) / PlatformServices::kDatabaseName).string();
    SqliteStore store(path);
    store.removeAll();
    Log::debug("Every saved key deleted in " + path);
    std::cout << "zumbrel: saved data deleted in " << dataDir << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedOptions parsed = AppOptions::parse(args);
    if (!parsed.options) {
        std::cerr << "zumbrel: " << parsed.error << "\n\n" << AppOptions::usage();
        return 2;
    }
    const AppOptions& options = *parsed.options;
    if (options.help) {
        std::cout << AppOptions::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "zumbrel " << ZUMBREL_VERSION << "\n";
        return 0;
    }

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::cerr << "zumbrel: cannot create the data directory " << options.dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    std::string logPath = (std::filesystem::path(options.dataDir) / "zumbrel.log").string();
    if (!Log::setFile(logPath)) {
        std::cerr << "zumbrel: cannot write the log file " << logPath << "\n";
        logPath.clear();  // with no file to keep them, the terminal shows every line
    }
    // The terminal gets the log through its own sink: every line with --verbose, otherwise a
    // summary; the file above keeps every line.
    Log::setStderrEnabled(false);
    TerminalLog terminal(std::cerr, options.verbose, logPath);
    if (!options.resetData) terminal.begin();
    Log::debug(std::string("zumbrel ") + ZUMBREL_VERSION + (options.headless ? " (headless)" : "") +
               ", data in " + options.dataDir);

    if (options.resetData) return resetData(options.dataDir);

    GameApp::Config config;
    config.dataDir = options.dataDir;
    config.headless = options.headless;
    config.demo = options.demo;
    if (options.seed) {
        config.seed = *options.seed;
        Random::global().seed(*options.seed);
    }
    try {
        // The studio's remote values are compiled in as the registered defaults; a settings file
        // may name a source (a server, or a file of its own) whose values are laid over them.
        config.settings = BuildSettings::load(options.settingsFile);
    } catch (const SettingsError& e) {
        std::cerr << "zumbrel: " << e.what() << "\n";
        return 1;
    }

    const int status = options.headless
                           ? runHeadless(options, config)
                           : WindowLoop::run(config, WindowLoop::drawingNamed(options.drawing).value_or(WindowDrawing::Auto));
    terminal.finish();
    Log::setFile("");
    return status;
}
