#pragma once
// What a build is configured with: where the score server and the web pages are, the ad and
// attribution identifiers, the consent region, the local ad network's fill rate and where remote
// configuration comes from. Defaults are compiled in; `--settings FILE` overrides any of them
// with a JSON object of the same member names.
//
// Identifiers and tokens are not secrets of ours to keep in code: the compiled-in ones are
// placeholders for the local stand-in services, and a real build supplies its own in the file.
// They are still never logged: summary() masks them.

#include <map>
#include <stdexcept>
#include <string>

namespace zumbrel {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BuildSettings {
    std::string scoreServerHost = "127.0.0.1";
    int scoreServerPort = 6088;
    // The connectivity probe's address; empty means the score server's health address, so a
    // default build asks nothing of any machine but the score server's.
    std::string probeAddress;
    std::string privacyPage = "https://zumbrel.example/privacy";
    std::string storeLink = "https://zumbrel.example/store";
    std::string supportMail = "support@zumbrel.example";

    std::string adSdkKey;  // the local ad network needs none
    std::string adUnitInterstitial = "0000000000000a01";
    std::string adUnitRewarded = "0000000000000a02";
    std::string adUnitBanner = "0000000000000a03";
    std::string adUnitAppOpen = "0000000000000a04";
    double adFillRate = 1.0;  // 0..1, the local ad network's share of loads that fill

    std::string attributionAppToken;
    // Event name → token. Distinct placeholders, because the once-only marks are keyed by token.
    std::map<std::string, std::string> attributionEventTokens = {
        {"levelReached", "lvlrch"},       {"level5", "lvl005"},      {"level10", "lvl010"},
        {"level20", "lvl020"},            {"level50", "lvl050"},     {"level100", "lvl100"},
        {"tutorialCompleted", "tutdon"},  {"allEggsCollected", "eggall"},
        {"interstitialCompleted", "intdon"}, {"rewardedCompleted", "rwddon"},
    };

    // "EEA" and "UK" need a consent form; "none" needs none.
    std::string consentRegion = "none";
    // A JSON file path (read whatever the connectivity) or an http(s) address (fetched only
    // online); empty means no source: fetches fail and the registered defaults, which are the
    // values the studio ships, rule.
    std::string remoteConfigSource;

    // Defaults overridden by the file at `path`; an empty path gives the defaults. A file that
    // cannot be read, is not a regular file (a FIFO, a device), is larger than an HTTP reply may
    // be, is not a JSON object, names an unknown setting or gives a value of the
    // wrong type or range throws SettingsError with a message fit to print before exiting.
    static BuildSettings load(const std::string& path);
    // The same from JSON text; `origin` names it in error messages.
    static BuildSettings fromJsonText(const std::string& text, const std::string& origin);

    // "http://host:port/api": the prefix of every score-server address.
    std::string scoreServerApi() const;
    // The probe's address: probeAddress, or scoreServerApi() + "/health" when that is empty.
    std::string probeUrl() const;
    // The event's token, or an empty text for an event with none.
    std::string attributionToken(const std::string& event) const;
    static bool regionNeedsConsentForm(const std::string& region);

    // One line for the log, with every key and token masked.
    std::string summary() const;
};

} // namespace zumbrel
