// The language chosen in the settings is the engine's language as well as
// the texts': at start-up over what the old options file said, and at once
// when the setting changes.
#include "norv/base/Registry.h"
#include "qrvl/original/framework/FGApp.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "tests/qrvl/original/framework/app/LeastGameData.h"
#include "tests/qrvl/support/FrameworkTestSupport.h"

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
    LeastGameData data;
    data.home.Write("Quorvel/registry.xml", kFrenchSettings);
    ASSERT_TRUE(data.Lay());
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
