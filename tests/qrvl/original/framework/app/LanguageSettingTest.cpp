// The language chosen in the settings is the engine's language as well as
// the texts': at start-up over what the old options file said, and at once
// when the setting changes.
#include "norv/application/ShellSettings.h"
#include "norv/base/Registry.h"
#include "qrvl/original/framework/FGApp.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "tests/qrvl/support/FrameworkTestSupport.h"
#include "tests/support/Environment.h"
#include "tests/support/PakPacker.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr char const* kFrenchSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<registry>
	<node name="/qrvl/settings">
		<key name="Language" type="string">fr</key>
	</node>
</registry>
)";

TEST(LanguageSettingTest, TheEngineFollowsTheLanguageSetting)
{
    TempFolder home;
    TempFolder resources;
    home.Write("Quorvel/registry.xml", kFrenchSettings);
    // One language's texts, without which the game does not start; they
    // stand in for every other's.
    resources.Write("texts/englishUK.xml", "<texts langID='en'><string id='S_OK'>OK</string></texts>");
    resources.Write("screens/none", "");
    ASSERT_TRUE(Pack(resources / "screens", resources / "res.pak"));
    ASSERT_TRUE(Pack(resources / "screens", resources / "board.pak"));
    NorvTest::Environment environment;
    environment.Set("XDG_DATA_HOME", home.path);
    environment.Set("QUORVEL_RESOURCES", resources.path);
    Norv::g_screenWidth = 1024;
    Norv::g_screenHeight = 768;
    Norv::g_fullScreen = false;
    FrameworkTest::ManualClock clock;
    Norv::SmartPtr<FGApp> app(new FGApp);
    ASSERT_TRUE(app->IsStarted());
    app->OnStartup();
    auto* engine = dynamic_cast<QuorvelEngine*>(app->getEngine());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->getLanguage(), CLocalise::kFrench);

    struct Case {
        char const* setting;
        int language;
    } const cases[] = {
        {"de", CLocalise::kGerman},
        {"en_am", CLocalise::kEnglishUS},
        {"en", CLocalise::kEnglishUK},
        {"pt", CLocalise::kEnglishUK}, // a language the game lacks changes nothing
    };
    for (Case const& c : cases) {
        Norv::g_registry->Set(FGApp::kLanguageKey, Norv::NarrowString(c.setting));
        EXPECT_EQ(engine->getLanguage(), c.language) << c.setting;
        EXPECT_EQ(CLocalise::GetLocalise()->GetLanguage(), c.language) << c.setting;
    }
    app->OnShutdown();
}

} // namespace
