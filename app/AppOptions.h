#pragma once
// The command line of `zumbrel`. Parsing never exits by itself: it returns what to do, so the
// same code is tested as a table of argument lists.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zumbrel {

struct AppOptions {
    static constexpr double kDefaultMaxSeconds = 600;

    std::string dataDir;        // resolved, never empty after parse()
    std::optional<uint64_t> seed;
    std::string settingsFile;
    bool headless = false;
    std::string scriptFile;     // "-" reads standard input
    double maxSeconds = kDefaultMaxSeconds;
    bool demo = false;          // the engine demo scene instead of the game
    bool resetData = false;     // delete every saved key, then exit
    bool verbose = false;       // every log line on the terminal, not only the summary
    std::string drawing = "auto"; // how the window is drawn: "auto", "raster" or "gpu"
    bool help = false;
    bool version = false;

    // `env` reads an environment variable (injectable for tests); null means "unset".
    using EnvFn = const char* (*)(const char*);
    static struct ParsedOptions parse(const std::vector<std::string>& args, EnvFn env = nullptr);
    // $XDG_DATA_HOME/zumbrel, else ~/.local/share/zumbrel, else ./zumbrel-data.
    static std::string defaultDataDir(EnvFn env = nullptr);
    static std::string usage();
};

struct ParsedOptions {
    std::optional<AppOptions> options;
    std::string error;  // set when options is empty: print it with the usage, exit 2
};

} // namespace zumbrel
