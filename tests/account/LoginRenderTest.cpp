// Renders the login view's start screen, account question, login form, registration form and
// account-created screen on a phone in portrait and a tablet in landscape, to PNG files under
// the build folder for a look by eye, and checks what an eye would catch: every control on
// screen whole, none over another or over the logo, no text cut off.
#include "support/SimFixture.h"
#include "account/QuemboHomeView.h"
#include "core/GLOB.h"
#include "core/Tavrix.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "skins/SkinPicture.h"
#include "skins/ViewSkinBase.h"
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

struct RenderCase {
    const char* name;
    bool tablet;
    QSize stage;
    const char* language;
};

class LoginRender : public SimFixture, public ::testing::WithParamInterface<RenderCase> {
protected:
    ~LoginRender() override
    {
        delete app;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QuemboHomeView* start()
    {
        const RenderCase& c = GetParam();
        useScreen(c.tablet, c.stage);
        sim().device().values().preferredLanguages = {QString::fromLatin1(c.language)};
        app = new Tavrix();
        app->start();
        settle();
        return qobject_cast<QuemboHomeView*>(app->window()->navigator()->activeView());
    }
    void settle()
    {
        sim().frames(48);
        // The layout requests and deletions an event loop would have run by now.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Saves the window and checks the controls of the current state.
    void look(QuemboHomeView* v, const char* screen)
    {
        SCOPED_TRACE(screen);
        ui::MainWindow* window = app->window();
        const QString dir = QStringLiteral(TAVRIX_TEST_OUTPUT_DIR);
        QDir().mkpath(dir);
        const QString file = dir + QStringLiteral("/login_%1_%2.png")
                                       .arg(QLatin1String(screen), QLatin1String(GetParam().name));
        EXPECT_TRUE(window->grab().save(file));

        const QRect stage = window->rect();
        const QRect logo = logoRect(v);
        EXPECT_FALSE(logo.isEmpty());
        QList<std::pair<QWidget*, QRect>> shown;
        for (QWidget* w : v->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)
                                 || qobject_cast<QPushButton*>(w);
            if (!control || !w->isVisibleTo(window) || isSkinPart(v, w))
                continue;
            const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(stage.contains(r)) << "off screen";
            EXPECT_FALSE(r.intersects(logo)) << "over the logo";
            if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap())
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "text cut off";
            if (auto* field = qobject_cast<QLineEdit*>(w))
                EXPECT_GE(field->height(), field->fontMetrics().height()) << "text cut off";
            if (auto* button = qobject_cast<QPushButton*>(w); button && !button->text().isEmpty())
                EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width())
                    << "label wider than its button";
            for (const auto& [other, otherRect] : shown)
                EXPECT_FALSE(r.intersects(otherRect)) << "over " << other->objectName().toStdString();
            shown.append({w, r});
        }
        EXPECT_FALSE(shown.isEmpty());
    }

    static QRect logoRect(QuemboHomeView* v)
    {
        auto* skin = v->findChild<ViewSkinBase*>();
        if (!skin || !skin->logoNormal() || !skin->logoNormal()->isVisible())
            return {};
        auto* picture = skin->logoNormal()->findChild<SkinPicture*>();
        // The picture is drawn fitted into its box; the box's drawn part is what must stay free.
        const QSizeF drawn = picture->pixmap().deviceIndependentSize().scaled(picture->size(), Qt::KeepAspectRatio);
        QRect r(QPoint(0, 0), drawn.toSize());
        r.moveCenter(picture->rect().center());
        return QRect(picture->mapTo(v->window(), r.topLeft()), r.size());
    }
    static bool isSkinPart(QuemboHomeView* v, QWidget* w)
    {
        auto* skin = v->findChild<ViewSkinBase*>();
        return skin && (w == skin || skin->isAncestorOf(w));
    }

    Tavrix* app = nullptr;
};

TEST_P(LoginRender, EveryScreenOfTheLoginView)
{
    QuemboHomeView* v = start();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->currentState(), "initState");
    look(v, "start");

    v->button6_clickHandler();
    settle();
    ASSERT_EQ(v->currentState(), "initState1");
    look(v, "question");

    v->button10_clickHandler();
    settle();
    ASSERT_EQ(v->currentState(), "initState02");
    v->username02->setText(QStringLiteral("rex"));
    look(v, "login");

    v->button7_clickHandler();
    settle();
    ASSERT_EQ(v->currentState(), "initState2");
    v->username2->setText(QStringLiteral("rex"));
    v->email2->setText(QStringLiteral("rex@example.org"));
    look(v, "registration");

    GLOB::setUserName(QStringLiteral("rex"));
    GLOB::setUserPass(QStringLiteral("secret-pw"));
    GLOB::setUserEmail(QStringLiteral("rex@example.org"));
    v->registercallback(QStringLiteral("<a/>"));
    settle();
    ASSERT_EQ(v->currentState(), "initState3");
    look(v, "created");
}

INSTANTIATE_TEST_SUITE_P(Devices, LoginRender,
                         ::testing::Values(RenderCase{"phone_portrait", false, {1080, 2220}, "en-US"},
                                           RenderCase{"tablet_landscape", true, {2560, 1600}, "en-US"},
                                           RenderCase{"phone_portrait_de", false, {1080, 2220}, "de-DE"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
