// The values the studio ships are the game's defaults: an offline first launch, a missing
// source and a fetched copy of the file all play the same game.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/GameFixture.h"
#include "game/config/ShippedRemoteValues.h"
#include "game/flow/RemoteConfigStartup.h"
#include "game/flow/GameStateReport.h"
#include "game/core/RemoteDataManager.h"
#include "platform/LocalRemoteConfig.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {

std::string shippedFileText() {
    std::ifstream in(std::string(ZUMBREL_SOURCE_DIR) + "/game/config/remote.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, RemoteValue> shippedFileValues() {
    return LocalRemoteConfig::parseSource(shippedFileText());
}

// A first launch with the device offline from the start and no score server.
class OfflineFirstLaunchTest : public GameFixture {
protected:
    void beforeScene() override { services->setOnline(false); }
};

// The same, with a settings file that names a remote-values file of its own.
class OfflineFileSourceTest : public OfflineFirstLaunchTest {
protected:
    BuildSettings settings() override {
        BuildSettings s = offlineSettings();
        s.remoteConfigSource = data.file("studio-remote.json");
        std::ofstream(s.remoteConfigSource) << R"({"intfreq": 44, "hardOneOn": 0})";
        return s;
    }
};

} // namespace

TEST(ShippedDefaults, TheBuildEmbedsTheShippedFile) {
    EXPECT_EQ(std::string(shippedRemoteValuesText()), shippedFileText())
        << "the compiled-in values are not the ones in game/config/remote.json";
}

TEST(ShippedDefaults, EveryShippedKeyIsAKeyOfTheGameAndIsItsDefault) {
    LogCapture log;
    const auto defaults = RemoteConfigStartup::defaultsWith(shippedFileText());
    EXPECT_FALSE(log.contains("unknown key")) << "a key in remote.json that the game never reads";
    EXPECT_FALSE(log.contains("unreadable"));
    const auto shipped = shippedFileValues();
    ASSERT_FALSE(shipped.empty());
    for (const auto& [key, value] : shipped) {
        ASSERT_TRUE(RemoteConfigStartup::defaults().contains(key)) << key;
        EXPECT_EQ(RemoteConfigStartup::defaults().at(key), value) << key;
    }
    EXPECT_EQ(RemoteConfigStartup::defaults(), defaults);
}

TEST(ShippedDefaults, ABrokenOrOddTextKeepsTheCodeTable) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {{"{\"intfreq\": ", "unreadable"}, {"[1, 2]", "unreadable"},
                          {R"({"intfreqq": 5})", "unknown key: intfreqq"}};
    const auto table = RemoteConfigStartup::defaultsWith("{}");
    for (const Case& c : cases) {
        LogCapture log;
        const auto d = RemoteConfigStartup::defaultsWith(c.text);
        EXPECT_TRUE(log.contains(c.logged)) << c.text;
        EXPECT_EQ(d.at("intfreq"), table.at("intfreq")) << c.text;
    }
}

TEST_F(OfflineFirstLaunchTest, PlaysWithTheShippedValues) {
    runner->runSeconds(6);
    EXPECT_EQ(currentScreen(*scene), "tutorial");
    for (const auto& [key, value] : shippedFileValues()) {
        const auto number = value.asDouble();
        if (!number) continue;
        EXPECT_EQ(RemoteDataManager::getData(key), static_cast<int>(*number)) << key;
    }
    // The hard-level switches of the code's table are off for this player.
    EXPECT_EQ(RemoteDataManager::getData("harderbigbosses"), 0);
    EXPECT_EQ(RemoteDataManager::getData("hardOneOn"), 0);
    EXPECT_EQ(hub().missionsOn, RemoteDataManager::getData("missionsOn") == 1);
}

TEST_F(OfflineFileSourceTest, AFileSourceIsReadWhileOffline) {
    runner->runSeconds(6);
    EXPECT_EQ(RemoteDataManager::getData("intfreq"), 44);
    EXPECT_TRUE(log.contains("Remote data loaded and ready."));
    EXPECT_FALSE(log.contains("Remote config: fetch failed"));
}
