// What each page of the first-install guide shows: the logo, the pictures of the user's
// language, the page's position dots and its tap target, each with a picture that loaded.
#include "MainScreenFixture.h"
#include "account/FirstInstallGuide.h"
#include <QLabel>
#include <QPushButton>

namespace {

class FirstInstallGuidePicturesTest : public MainScreenFixture {};

TEST_F(FirstInstallGuidePicturesTest, EveryPageShowsItsPictures)
{
    GLOB::setLanguage(QStringLiteral("fr_FR"));
    firstUseDone(false);
    FirstInstallGuide* g = mainScreen()->guide;
    ASSERT_TRUE(g->isVisible());

    const struct {
        QWidget* page;
        QStringList pictures;
        QPushButton* target;
    } pages[] = {
        {g->page01, {"logo_firstview01.png", "firstview_homestation_fr.png", "points_firstview01.png"}, g->next01},
        {g->page02, {"logo_firstview01.png", "firstview_receiver_fr.png", "points_firstview02.png"}, g->next02},
        {g->page03,
         {"logo_firstview01.png", "firstview_homestation_fr.png", "firstview_receiver_fr.png", "points_firstview03.png"},
         g->exit03},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page->objectName().toStdString());
        QStringList shown;
        for (const QLabel* label : p.page->findChildren<QLabel*>()) {
            const QString name = label->property("pictureName").toString();
            shown << name;
            EXPECT_FALSE(label->pixmap().isNull()) << name.toStdString();
        }
        shown.sort();
        QStringList wanted = p.pictures;
        wanted.sort();
        EXPECT_EQ(shown, wanted);
        EXPECT_TRUE(p.page->isAncestorOf(p.target));
        EXPECT_FALSE(p.target->icon().isNull());
    }
}

} // namespace
