// The chrome of the message pop-ups: its background shows only with a `backgroundColor` style,
// and the application's sheet gives one to every message pop-up.
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/Style.h"
#include "popups/AlertPermissions.h"
#include "popups/AlertPopup.h"
#include "popups/ChromeBackground.h"
#include "popups/ChromeSkin.h"
#include "receiver/AlertFotoPopup.h"
#include <functional>

namespace {

class ChromeSkinTest : public WindowFixture {
protected:
    ChromeSkinTest() { sim().device().phone(); }

    AlertBase* openTop(const std::function<void()>& opener)
    {
        opener();
        auto* popUp = qobject_cast<AlertBase*>(ui::PopUpManager::topPopUp());
        frames(12);
        return popUp;
    }

    static const std::vector<std::pair<const char*, std::function<void()>>>& openers()
    {
        static const std::vector<std::pair<const char*, std::function<void()>>> all = {
            {"AlertPopup", [] { GLOB::alert("Title", "Message"); }},
            {"AlertPermissions", [] { GLOB::alertAskPermission(); }},
            {"AlertFotoPopup", [] { GLOB::alertFotoDisplay("https://media.example/storage/a.jpg"); }},
        };
        return all;
    }
};

TEST_F(ChromeSkinTest, WithoutABackgroundColourStyleOnlyTheContentIsDrawn)
{
    for (const auto& [name, opener] : openers()) {
        SCOPED_TRACE(name);
        AlertBase* popUp = openTop(opener);
        ASSERT_NE(popUp, nullptr);
        EXPECT_FALSE(popUp->backgroundColor().has_value());
        EXPECT_TRUE(popUp->skin()->background()->isHidden());
        EXPECT_FALSE(popUp->skin()->contentGroup()->isHidden());

        popUp->setProperty("backgroundColor", QColor(0x12, 0x34, 0x56)); // as a sheet rule would
        EXPECT_FALSE(popUp->skin()->background()->isHidden());
        EXPECT_EQ(popUp->skin()->background()->fillColor(), QColor(0x12, 0x34, 0x56));
        popUp->closePopUp();
        frames(ChromeSkin::fadeFrames() + 1);
    }
}

TEST_F(ChromeSkinTest, TheApplicationSheetGivesEveryMessagePopUpItsBackground)
{
    ui::Style::install();
    for (const auto& [name, opener] : openers()) {
        SCOPED_TRACE(name);
        AlertBase* popUp = openTop(opener);
        ASSERT_NE(popUp, nullptr);
        ASSERT_TRUE(popUp->backgroundColor().has_value());
        EXPECT_EQ(popUp->backgroundColor()->alpha(), 255);
        EXPECT_FALSE(popUp->skin()->background()->isHidden());
        popUp->closePopUp();
        frames(ChromeSkin::fadeFrames() + 1);
    }
}

} // namespace
