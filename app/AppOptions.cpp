/*
 * Turns the argument list into either a filled AppOptions or an error text, and supplies the
 * default data directory and the usage text. parse() walks the arguments once from left to right
 * and stops at the first bad one; when a flag with a value is repeated, the last one wins. Rules
 * that join several settings are checked after the walk, so the order of the flags doesn't matter.
 * The environment is read through a function pointer, and only when no data directory was given.
 */
#include "app/AppOptions.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace zumbrel {
namespace {

// Gives std::getenv the shape of EnvFn. The returned text belongs to the environment, so
// defaultDataDir copies it into a path before using it further.
const char* realEnv(const char* name) { return std::getenv(name); }

// Takes decimal digits only. std::stoull alone would also accept leading spaces and signs, and
// would turn "-1" into a huge number. `out` is written only on success.
bool parseSeed(const std::string& text, uint64_t& out) {
    // 20 digits is the length of the largest 64-bit value, 18446744073709551615. Padding zeros
    // count too, so 21 zeros are refused.
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    try {
        // The length check doesn't rule out overflow: 99999999999999999999 has 20 digits but is
        // too large, so stoull throws and the seed is refused.
        out = std::stoull(text);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// `out` may already hold a number when this returns false ("-5" leaves -5 there), so callers must
// look at the result first.
bool parseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        // stod stops at the first character it can't use: "10s" gives 10 with `used` 1 below the
        // size of 3... so the size test refuses it. The finite test is needed because stod reads
        // "inf" and "nan" as numbers.
        return used == text.size() && std::isfinite(out) && out > 0;
    } catch (const std::exception&) {
        // Reached for text with no number at its start, such as "" or "abc", and for values out of
        // range, such as "1e999".
        return false;
    }
}

} // namespace

// Only works out the path; no directory is created here. A variable that is set but empty counts
// as unset.
std::string AppOptions::defaultDataDir(EnvFn env) {
    if (!env) env = realEnv;
    namespace fs = std::filesystem;
    const char* xdg = env("XDG_DATA_HOME");
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "zumbrel").string();
    const char* home = env("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "zumbrel").string();
    // With neither variable usable the path is relative, so it depends on the directory the
    // program was started from.
    return "zumbrel-data";
}

ParsedOptions AppOptions::parse(const std::vector<std::string>& args, EnvFn env) {
    AppOptions o;
    ParsedOptions r;
    // Returns a copy of `r` whose options are still empty, because they are filled only at the end
    // of parse(). That keeps the rule that a result holds either options or an error.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Flags with a value take it from the next argument or after "=".
        std::string flag = a, value;
        bool inlineValue = false;
        // Only arguments starting with "--" are split, at the first "=": "--data-dir=/a=b" gives
        // the flag "--data-dir" and the value "/a=b". "-v=1" stays whole and ends as an unknown
        // argument.
        if (a.rfind("--", 0) == 0) {
            const size_t eq = a.find('=');
            if (eq != std::string::npos) {
                flag = a.substr(0, eq);
                value = a.substr(eq + 1);
                // Tells "--seed=" (an empty value was given) from "--seed" (none yet). Without it,
                // "--seed=" would swallow the next argument.
                inlineValue = true;
            }
        }
        // Moves the loop's own index past the value, so the value isn't read again as a flag. Call
        // it once per flag, and before looking at `value`, as the short-circuit conditions below
        // do.
        auto needValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        // Parsing goes on after this flag, so "--help --bogus" is still an error.
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--demo") {
            o.demo = true;
        } else if (flag == "--reset-data") {
            o.resetData = true;
        } else if (flag == "--verbose" || flag == "-v") {
            o.verbose = true;
        } else if (flag == "--data-dir") {
            // Refusing an empty value lets the check after the loop read an empty dataDir as "not
            // given".
            if (!needValue() || value.empty()) return fail("--data-dir needs a directory");
            o.dataDir = value;
        } else if (flag == "--seed") {
            uint64_t seed = 0;
            if (!needValue() || !parseSeed(value, seed))
                return fail("--seed needs a whole number of 0 or more, not '" + value + "'");
            // Stored only when the flag is present, so the caller can tell a seed of 0 from no
            // seed.
            o.seed = seed;
        } else if (flag == "--settings") {
            if (!needValue() || value.empty()) return fail("--settings needs a file");
            o.settingsFile = value;
        } else if (flag == "--script") {
            if (!needValue() || value.empty()) return fail("--script needs a file (or - for standard input)");
            o.scriptFile = value;
        } else if (flag == "--draw") {
            if (!needValue() || (value != "auto" && value != "raster" && value != "gpu"))
                return fail("--draw needs auto, raster or gpu, not '" + value + "'");
            o.drawing = value;
        } else if (flag == "--max-seconds") {
            double s = 0;
            if (!needValue() || !parseSeconds(value, s))
                return fail("--max-seconds needs a number of seconds above 0, not '" + value + "'");
            o.maxSeconds = s;
        } else {
            // Quotes the whole argument, including any "=value" part. Plain words without dashes
            // end here too.
            return fail("unknown argument '" + a + "'");
        }
    }
    if (!o.scriptFile.empty() && !o.headless) return fail("--script runs only with --headless");
    // Filled last, so every successful result has a directory, even one that only asks for help.
    if (o.dataDir.empty()) o.dataDir = defaultDataDir(env);
    r.options = o;
    return r;
}

std::string AppOptions::usage() {
    // A raw string: line breaks and quotes are printed as they stand, and a closing parenthesis
    // directly followed by a double quote would end it early. The numbers in it are plain text, so
    // a change to kDefaultMaxSeconds must be repeated here.
    return R"(usage: zumbrel [options]

Plays Zumbrel in a 540x960 window (mouse = touch, Esc = back). With --headless the same game
runs with no window on simulated clocks (60 frames per simulated second), driven by a script.

options:
  --data-dir DIR     saved data, zumbrel.log and events.jsonl (default $XDG_DATA_HOME/zumbrel
                     or ~/.local/share/zumbrel; created when missing)
  --seed N           seed of the game's random source, so runs repeat exactly
  --settings FILE    JSON file overriding the build settings
  --headless         no window; commands come from --script (or standard input)
  --script FILE      the driver script, one command per line ("-" = standard input)
  --max-seconds N    upper bound of simulated time in headless mode (default 600)
  --draw MODE        how the window is drawn: raster (the game's own drawing into the window,
                     no GL driver loaded), gpu (SDL's accelerated renderer), or auto (the
                     default: gpu where the machine has a GPU render device, else raster)
  --demo             the engine demo scene (shapes, a falling ball, a counting button, a name
                     field) instead of the game
  --reset-data       delete every saved key in the data directory (asks nothing), then exit;
                     the next start behaves like a first launch
  --verbose, -v      print every log line on the terminal as well; without it the terminal
                     shows where the log is and, at the end, a short summary (the log file
                     keeps every line either way)
  --version          print the version
  --help             print this

script commands (one per line; blank lines and lines starting with # are skipped; each
command prints one JSON line {"cmd":NAME, NAME:RESULT} or {"cmd":NAME,"error":TEXT}):
  frames N                 run N frames
  wait SECONDS             run this much simulated time
  clock +SECONDS           move the device clock (local date-time) forward (or -SECONDS back)
  tap X Y                  press and release the pointer at a screen point
  drag X1 Y1 X2 Y2 SECONDS hold the pointer and move it from one point to the other
  key back                 the device's back key (Esc in the window)
  press PATH               click the button on that object as a tap would (shown, interactable
                           and not covered by a blocker or another button)
  shown PATH               whether the object is shown (active in the hierarchy)
  text PATH                the text shown by the object (or its first text below it)
  pos PATH                 world position, and the screen point when a camera sees it
  store KEY                the saved value of the key (null when absent)
  remote KEY VALUE         a remote configuration value, as if fetched and activated
  ads fill|nofill|close|reward   ad loads fill or fail; close or complete the shown ad
  net online|offline|wait  switch the network; wait lets requests in flight finish
  savefault full|kill N|off|retry|writes  make the save's disk full, end the game with
                           SIGKILL at the N-th write from now, or pass writes through again;
                           retry saves what waits now; writes counts the writes since
  invoke COMPONENT OPERATION [ARGS]  run a button operation by name, as its button would
  type TEXT                type into the focused input field
  level                    the laid-out level as JSON
  autoplay SECONDS [--stay] [--human] [--economy] [--level N]  a built-in player plays
                           for this long, from the menu's PLAY and from level to level
                           through the panels' own buttons (--stay: it stops at the first
                           level end; --human: a player's reaction time and aim; --economy:
                           it spends gold on armor, fuel and a booster for a wall; --level N:
                           it stops once level N is in play)
  state                    a snapshot: screen, scene, loading, frame, simulatedSeconds,
                           timeScale, deviceTime, screenSize, online, adShown, banner,
                           vibrations, saveHealth, notifications (pending reminders), notice
                           and noticeText (the notice on screen), and what
                           the running scene reports (the game: screen, panels, currentState,
                           level, savedLevel, sessionStart, gold, score, hiscore, uid, nick,
                           life, currentArea, enemyLeft, totalEnemy, agressionScore; the demo:
                           ball, presses)
  log                      log lines since the last `log`
  events                   analytics events since the last `events`
  screenshot FILE.png      save the current frame as a PNG (540x960 or the screen size)
  quit                     end the run

Screen points are pixels with the origin at the BOTTOM LEFT (x right, y up). A PATH is an
object's name (unique names are found anywhere) or a "/"-separated path from a named object.

exit status: 0 done; 1 could not start (no display, unreadable settings or script);
2 bad arguments, or a bad command or argument in the script (the run stops there);
3 the script needed more simulated time than --max-seconds allows.
)";
}

} // namespace zumbrel
