// Settings, the device language, the shared generator and its seed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/device.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"

namespace engine {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment : public ::testing::Test {
protected:
    void setEnv(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() override {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
        settings::clearOverrides();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(Environment, EnvironmentOverridesDefaultsAndFlagsOverrideBoth) {
    setEnv(settings::kAssetsDir, nullptr);
    EXPECT_FALSE(settings::isSet(settings::kAssetsDir));
    std::string builtIn = settings::get(settings::kAssetsDir);
    EXPECT_NE(builtIn.find("assets/"), std::string::npos);
    setEnv(settings::kAssetsDir, "/env/assets/");
    EXPECT_TRUE(settings::isSet(settings::kAssetsDir));
    EXPECT_EQ(settings::get(settings::kAssetsDir), "/env/assets/");
    settings::set(settings::kAssetsDir, "/flag/assets/");
    EXPECT_EQ(settings::get(settings::kAssetsDir), "/flag/assets/");
    settings::clearOverrides();
    EXPECT_EQ(settings::get(settings::kAssetsDir), "/env/assets/");
}

TEST_F(Environment, LayersDefineTheirOwnSettingsBeforeAndAfterFirstUse) {
    settings::define({"TINDRA_TEST_ENDPOINT", "http://127.0.0.1:8080", "a test endpoint"});
    EXPECT_EQ(settings::get("TINDRA_TEST_ENDPOINT"), "http://127.0.0.1:8080");
    settings::define({"TINDRA_TEST_ENDPOINT", "http://127.0.0.1:9090", "redefined"});
    EXPECT_EQ(settings::get("TINDRA_TEST_ENDPOINT"), "http://127.0.0.1:9090");
    size_t named = 0;
    for (const settings::Setting& s : settings::all()) {
        if (s.name == "TINDRA_TEST_ENDPOINT" || s.name == settings::kSeed) ++named;
    }
    EXPECT_EQ(named, 2u);
    EXPECT_EQ(settings::get("TINDRA_NEVER_DEFINED"), "");
}

TEST_F(Environment, LanguageComesFromTheSettingOrTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* setting;
        const char* tag;
        LanguageType type;
    } cases[] = {
        {nullptr, "ru_RU.UTF-8", nullptr, "ru", LanguageType::RUSSIAN},
        {"de_DE.UTF-8", "ru_RU.UTF-8", nullptr, "de", LanguageType::GERMAN},
        {"C", "ru_RU.UTF-8", nullptr, "en", LanguageType::ENGLISH},
        {"POSIX", nullptr, nullptr, "en", LanguageType::ENGLISH},
        {nullptr, nullptr, nullptr, "en", LanguageType::ENGLISH},
        {nullptr, "zh_CN.UTF-8", nullptr, "zh-Hans", LanguageType::CHINESE_SIMPLIFIED},
        {nullptr, "zh_TW", nullptr, "zh-Hant", LanguageType::CHINESE_TRADITIONAL},
        {nullptr, "ru_RU.UTF-8", "zh-Hant", "zh-Hant", LanguageType::CHINESE_TRADITIONAL},
        {nullptr, "ru_RU.UTF-8", "uk", "uk", LanguageType::UKRAINIAN},
        {nullptr, nullptr, "nb-NO", "nb", LanguageType::NORWEGIAN},
        {nullptr, nullptr, "xx", "xx", LanguageType::OTHER},
    };
    setEnv("LC_MESSAGES", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang ? c.lang : "-") + " / " + (c.setting ? c.setting : "-"));
        setEnv("LC_ALL", c.lcAll);
        setEnv("LANG", c.lang);
        setEnv(settings::kLanguage, c.setting);
        EXPECT_EQ(getCurrentLanguageTag(), c.tag);
        EXPECT_EQ(getCurrentLanguage(), c.type);
    }
}

TEST_F(Environment, TheSeedSettingFixesTheSharedGenerators) {
    setEnv(settings::kSeed, "12345");
    ASSERT_TRUE(random::seedFromSettings());
    EXPECT_TRUE(random::isSeedFixed());
    uint32_t first = random::generator()();
    int firstRand = std::rand();
    random::seed(12345);
    EXPECT_EQ(random::generator()(), first);
    EXPECT_EQ(std::rand(), firstRand);
    std::mt19937 reference(12345);
    reference();
    EXPECT_EQ(random::generator()(), reference());

    setEnv(settings::kSeed, "soon");
    EXPECT_FALSE(random::seedFromSettings());
    EXPECT_FALSE(random::isSeedFixed());
    setEnv(settings::kSeed, nullptr);
    EXPECT_FALSE(random::seedFromSettings());
}

TEST_F(Environment, WithoutTheSeedSettingTheGeneratorIsSeededAfresh) {
    // Whatever seeded it before (here a known seed), an unset or unreadable setting seeds it
    // from the system, so two launches do not play the same round.
    for (const char* value : {static_cast<const char*>(nullptr), "soon"}) {
        SCOPED_TRACE(value ? value : "unset");
        setEnv(settings::kSeed, value);
        random::seed(5489);
        EXPECT_FALSE(random::seedFromSettings());
        EXPECT_NE(random::generator()(), std::mt19937(5489)());
    }
}

TEST_F(Environment, UniformIntStaysInItsBounds) {
    random::seed(7);
    for (int i = 0; i < 1000; ++i) {
        int v = random::uniformInt(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
    }
}

}  // namespace
}  // namespace engine
