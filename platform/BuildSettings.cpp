/*
 * Turns an optional JSON file into checked settings and derives addresses, tokens and a log line
 * from them. load() reads the text with a size bound and fromJsonText() lays it over the
 * compiled-in defaults, using a table that maps each member name to the function that checks and
 * stores it. The first problem throws SettingsError, so a caller gets a complete set of settings
 * or none.
 */
#include "platform/BuildSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <sstream>

#include "platform/BoundedFile.h"

namespace zumbrel {
namespace {

using Json = nlohmann::json;

// Matched exactly, so "eea" is refused. A new region that needs the form must also be added to
// regionNeedsConsentForm(), or it counts as needing none.
const char* const kRegions[] = {"EEA", "UK", "none"};

// Being [[noreturn]], it lets a check stand as one line with the code after it relying on the
// value. A message reads "settings my.json: unknown setting 'x'".
[[noreturn]] void fail(const std::string& origin, const std::string& what) {
    throw SettingsError("settings " + origin + ": " + what);
}

void readText(const Json& j, const std::string& name, const std::string& origin, std::string& out) {
    if (!j.is_string()) fail(origin, "'" + name + "' must be a text");
    out = j.get<std::string>();
}

// A host goes into every score-server address; anything beyond a plain name or address would
// change which server or path is asked.
bool plainHost(const std::string& host) {
    // Colons and brackets let an IPv6 literal such as [::1] through. The unsigned char parameter
    // matters, because isalnum is undefined for negative values.
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

std::string mask(const std::string& secret) { return secret.empty() ? "<empty>" : "<set>"; }

} // namespace

BuildSettings BuildSettings::load(const std::string& path) {
    if (path.empty()) return BuildSettings{};
    const BoundedFileRead file = readBoundedFile(path);
    if (!file.ok()) fail(path, file.error);
    return fromJsonText(file.text, path);
}

BuildSettings BuildSettings::fromJsonText(const std::string& text, const std::string& origin) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        fail(origin, std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) fail(origin, "must be a JSON object");

    BuildSettings s;
    using Apply = std::function<void(const Json&, const std::string&)>;
    // The stored functions hold references to fields of s and to origin, so the table must not
    // outlive this call.
    auto text_ = [&](std::string& field) -> Apply {
        return [&field, &origin](const Json& j, const std::string& name) { readText(j, name, origin, field); };
    };
    const std::map<std::string, Apply> members = {
        {"scoreServerHost", text_(s.scoreServerHost)},
        {"scoreServerPort",
         [&](const Json& j, const std::string& name) {
             if (!j.is_number_integer()) fail(origin, "'" + name + "' must be an integer");
             // The range is checked on 64 bits before narrowing: 4294973384 would become 6088 if
             // it were cast to int first. A value written as 6088.0 is already refused as not an
             // integer.
             const auto port = j.get<int64_t>();
             if (port < 1 || port > 65535) fail(origin, "'" + name + "' must be between 1 and 65535");
             s.scoreServerPort = static_cast<int>(port);
         }},
        {"probeAddress", text_(s.probeAddress)},
        {"privacyPage", text_(s.privacyPage)},
        {"storeLink", text_(s.storeLink)},
        {"supportMail", text_(s.supportMail)},
        {"adSdkKey", text_(s.adSdkKey)},
        {"adUnitInterstitial", text_(s.adUnitInterstitial)},
        {"adUnitRewarded", text_(s.adUnitRewarded)},
        {"adUnitBanner", text_(s.adUnitBanner)},
        {"adUnitAppOpen", text_(s.adUnitAppOpen)},
        {"adFillRate",
         [&](const Json& j, const std::string& name) {
             if (!j.is_number()) fail(origin, "'" + name + "' must be a number");
             const double rate = j.get<double>();
             // Written as a negated range so that a NaN, which fails both comparisons, would be
             // refused as well.
             if (!(rate >= 0.0 && rate <= 1.0)) fail(origin, "'" + name + "' must be between 0 and 1");
             s.adFillRate = rate;
         }},
        {"attributionAppToken", text_(s.attributionAppToken)},
        {"attributionEventTokens",
         [&](const Json& j, const std::string& name) {
             if (!j.is_object()) fail(origin, "'" + name + "' must be an object of texts");
             for (const auto& [event, token] : j.items()) {
                 if (!token.is_string()) fail(origin, "'" + name + "." + event + "' must be a text");
                 // Merges into the default map: a file that names only "level5" replaces that
                 // token and leaves the others in place, and an event name not among the defaults
                 // is added.
                 s.attributionEventTokens[event] = token.get<std::string>();
             }
         }},
        {"consentRegion",
         [&](const Json& j, const std::string& name) {
             readText(j, name, origin, s.consentRegion);
             if (std::find(std::begin(kRegions), std::end(kRegions), s.consentRegion) == std::end(kRegions))
                 fail(origin, "'" + name + "' must be one of EEA, UK, none");
         }},
        {"remoteConfigSource", text_(s.remoteConfigSource)},
    };
    for (const auto& [name, value] : root.items()) {
        auto it = members.find(name);
        if (it == members.end()) fail(origin, "unknown setting '" + name + "'");
        it->second(value, name);
    }
    // Checked after the loop, so the compiled-in host goes through the same test as one from the
    // file.
    if (!plainHost(s.scoreServerHost)) fail(origin, "'scoreServerHost' must be a plain host name or address");
    return s;
}

std::string BuildSettings::scoreServerApi() const {
    return "http://" + scoreServerHost + ":" + std::to_string(scoreServerPort) + "/api";
}

std::string BuildSettings::probeUrl() const { return probeAddress.empty() ? scoreServerApi() + "/health" : probeAddress; }

// Callers must check for the empty result before sending, since AttributionService::trackEvent()
// throws on an empty token.
std::string BuildSettings::attributionToken(const std::string& event) const {
    auto it = attributionEventTokens.find(event);
    return it == attributionEventTokens.end() ? std::string() : it->second;
}

bool BuildSettings::regionNeedsConsentForm(const std::string& region) {
    return region == "EEA" || region == "UK";
}

// A new setting that holds a key or token has to go through mask() here; for the event tokens only
// their number is printed.
std::string BuildSettings::summary() const {
    std::ostringstream out;
    out << "settings: score server " << scoreServerApi() << ", probe " << probeUrl()
        << ", consent region " << consentRegion << ", ad fill " << adFillRate
        << ", remote config " << (remoteConfigSource.empty() ? "<none>" : remoteConfigSource)
        << ", ad key " << mask(adSdkKey) << ", ad units " << mask(adUnitInterstitial) << "/"
        << mask(adUnitRewarded) << "/" << mask(adUnitBanner) << "/" << mask(adUnitAppOpen)
        << ", attribution app token " << mask(attributionAppToken) << ", "
        << attributionEventTokens.size() << " event tokens";
    return out.str();
}

} // namespace zumbrel
