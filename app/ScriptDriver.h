#pragma once
// The headless script driver: runs the game on simulated clocks (60 frames per simulated
// second, manual real and device clocks) and executes one command per line, answering each with
// one JSON line: {"cmd":NAME, NAME:RESULT, ...} or {"cmd":NAME,"error":TEXT}.
//
// Two kinds of error. A bad command or argument (unknown command, missing or malformed
// argument) means the script is wrong: its error line is the last, and the run ends with exit
// status 2. A command that is well formed but cannot be done in the game's current state (no
// button at that path, no ad on screen, a feature not there yet) answers with an error and the
// script goes on, so scripts can probe the game. Simulated time is bounded by maxSeconds: a
// command that would pass it runs up to the bound, answers with an error and ends the run
// with exit status 3, so no script can hang.
//
// The driver runs one frame when it is made, so the loader scene is live for the first command.

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FrameRunner.h"
#include "engine/Log.h"

namespace zumbrel {

class GameApp;
class GameObject;

class ScriptDriver {
public:
    enum class Outcome { Running, Quit, BadCommand, TimeLimit };
    static constexpr int kExitBadCommand = 2;
    static constexpr int kExitTimeLimit = 3;

    ScriptDriver(GameApp& app, double maxSeconds);

    // Executes one script line. Null for a blank or comment line.
    std::optional<nlohmann::ordered_json> execute(const std::string& line);
    // Reads lines until the end, `quit`, a bad command or the time bound; prints each reply as a
    // line to `out` and returns the exit status.
    int run(std::istream& in, std::ostream& out);

    Outcome outcome() const { return outcome_; }
    int exitStatus() const;
    FrameRunner& runner() { return runner_; }
    // The command names, for the usage text and tests.
    static std::vector<std::string> commandNames();
    // What `state` answers for a running game (the page's window.zumbrel.state() asks it of the
    // game in play, whose simulated seconds are its real ones).
    static nlohmann::ordered_json stateOf(GameApp& app, double simulatedSeconds);
    // For a driver that cannot block for replies (the page): one frame, then the requests still
    // in flight.
    int stepNetwork();
    int inFlight() const;

private:
    using Args = std::vector<std::string>;
    struct Command {
        size_t minArgs;
        size_t maxArgs;  // SIZE_MAX: any number
        nlohmann::ordered_json (ScriptDriver::*run)(const Args& args, const std::string& rest);
    };
    static const std::map<std::string, Command>& commands();

    // Runs frames, stopping at the simulated-time bound (then throws).
    void advanceFrames(long long frames);
    bool settleNetwork();
    void advanceSeconds(double seconds);
    GameObject* object(const std::string& path) const;
    nlohmann::ordered_json screenPoint(const GameObject& obj) const;

    nlohmann::ordered_json cmdFrames(const Args&, const std::string&);
    nlohmann::ordered_json cmdWait(const Args&, const std::string&);
    nlohmann::ordered_json cmdClock(const Args&, const std::string&);
    nlohmann::ordered_json cmdTap(const Args&, const std::string&);
    nlohmann::ordered_json cmdDrag(const Args&, const std::string&);
    nlohmann::ordered_json cmdKey(const Args&, const std::string&);
    nlohmann::ordered_json cmdPress(const Args&, const std::string&);
    nlohmann::ordered_json cmdShown(const Args&, const std::string&);
    nlohmann::ordered_json cmdText(const Args&, const std::string&);
    nlohmann::ordered_json cmdPos(const Args&, const std::string&);
    nlohmann::ordered_json cmdStore(const Args&, const std::string&);
    nlohmann::ordered_json cmdRemote(const Args&, const std::string&);
    nlohmann::ordered_json cmdAds(const Args&, const std::string&);
    nlohmann::ordered_json cmdNet(const Args&, const std::string&);
    nlohmann::ordered_json cmdSaveFault(const Args&, const std::string&);
    nlohmann::ordered_json cmdInvoke(const Args&, const std::string&);
    nlohmann::ordered_json cmdType(const Args&, const std::string&);
    nlohmann::ordered_json cmdLevel(const Args&, const std::string&);
    nlohmann::ordered_json cmdAutoplay(const Args&, const std::string&);
    nlohmann::ordered_json cmdState(const Args&, const std::string&);
    nlohmann::ordered_json cmdLog(const Args&, const std::string&);
    nlohmann::ordered_json cmdEvents(const Args&, const std::string&);
    nlohmann::ordered_json cmdScreenshot(const Args&, const std::string&);
    nlohmann::ordered_json cmdQuit(const Args&, const std::string&);

    GameApp& app_;
    double maxSeconds_;
    FrameRunner runner_;
    // Lines kept for the next `log` command; older ones are counted and dropped, so a long
    // session that never asks stays flat in memory.
    static constexpr size_t kLogLinesKept = 20000;
    LogCapture log_;
    Outcome outcome_ = Outcome::Running;
};

} // namespace zumbrel
