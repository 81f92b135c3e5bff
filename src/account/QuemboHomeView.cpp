#include "QuemboHomeView.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "core/SettingsStore.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kInits = QStringLiteral("inits");
const QString kInitState = QStringLiteral("initState");
const QString kInitState1 = QStringLiteral("initState1");
const QString kInitState2 = QStringLiteral("initState2");
const QString kInitState02 = QStringLiteral("initState02");
const QString kInitState3 = QStringLiteral("initState3");

const QString kFalsch = QStringLiteral("falsch");
const QString kErhalten = QStringLiteral("erhalten");
const QString kErhalten2 = QStringLiteral("erhalten2");

bool recoveryUnderWay(const QString& state)
{
    return state == kFalsch || state == kErhalten || state == kErhalten2;
}

QString text(const char* key)
{
    return platform::rt().strings().get(QLatin1String(key));
}

} // namespace

QuemboHomeView::QuemboHomeView(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("QuemboHomeView"));
    setWindowTitle(QStringLiteral("Login/Register"));
    // The fixed frame, the start screen, the account question, the registration form, the login
    // form and the account-created screen.
    for (const QString& state : {kInits, kInitState, kInitState1, kInitState2, kInitState02, kInitState3})
        addState(state);
    buildFrame();
}

QuemboHomeView::~QuemboHomeView()
{
    if (!platform::installed())
        return;
    auto& app = platform::rt().appState();
    app.deactivated.disconnect(m_deactivation);
    app.activated.disconnect(m_activation);
}

QWidget* QuemboHomeView::panel(const QString& state) const
{
    return m_panels.value(state);
}

QWidget* QuemboHomeView::addPanel(const QString& state, const QStringList& shownIn)
{
    auto* p = new QWidget(this);
    p->setObjectName(state + QStringLiteral("Panel"));
    m_column->addWidget(p, 0, Qt::AlignHCenter);
    includeIn(p, shownIn.isEmpty() ? QStringList{state} : shownIn);
    m_panels.insert(state, p);
    return p;
}

void QuemboHomeView::buildFrame()
{
    m_column = new QVBoxLayout(this);
    m_column->addStretch(1);

    // start screen
    {
        // The continue button stays shown on the account question and the login form.
        auto* layout = new QVBoxLayout(addPanel(kInitState, {kInitState, kInitState1, kInitState02}));
        button_6 = new QPushButton(text("continue"));
        button_6->setObjectName(QStringLiteral("button_6"));
        layout->addWidget(button_6);
        connect(button_6, &QPushButton::clicked, this, [this] { button6_clickHandler(); });
    }
    // account question: one pair of pictures per language
    {
        auto* layout = new QHBoxLayout(addPanel(kInitState1));
        struct Pair {
            QPushButton** yes;
            QPushButton** no;
            const char* suffix;
            const char* yesText;
            const char* noText;
        };
        const Pair pairs[] = {
            {&yesDE, &noDE, "DE", "Ja", "Nein"},      {&yesFR, &noFR, "FR", "Oui", "Non"},
            {&yesPT, &noPT, "PT", "Sim", "Não"},      {&yesES, &noES, "ES", "Sí", "No"},
            {&yesEN, &noEN, "EN", "Yes", "No"},
        };
        for (const Pair& pair : pairs) {
            *pair.yes = new QPushButton(QString::fromUtf8(pair.yesText));
            (*pair.yes)->setObjectName(QStringLiteral("yes") + QLatin1String(pair.suffix));
            *pair.no = new QPushButton(QString::fromUtf8(pair.noText));
            (*pair.no)->setObjectName(QStringLiteral("no") + QLatin1String(pair.suffix));
            layout->addWidget(*pair.yes);
            layout->addWidget(*pair.no);
            (*pair.yes)->hide();
            (*pair.no)->hide();
            connect(*pair.yes, &QPushButton::clicked, this, [this] { button10_clickHandler(); });
            connect(*pair.no, &QPushButton::clicked, this, [this] { button7_clickHandler(); });
        }
    }
    // registration form and account-created screen: their controls come with the registration
    addPanel(kInitState2);
    addPanel(kInitState3);
    // login form
    {
        auto* layout = new QVBoxLayout(addPanel(kInitState02));
        username02 = new QLineEdit;
        username02->setObjectName(QStringLiteral("username02"));
        pass02 = new QLineEdit;
        pass02->setObjectName(QStringLiteral("pass02"));
        pass02->setEchoMode(QLineEdit::Password);
        button_9 = new QPushButton(text("login"));
        button_9->setObjectName(QStringLiteral("button_9"));
        layout->addWidget(username02);
        layout->addWidget(pass02);
        layout->addWidget(button_9);
        connect(button_9, &QPushButton::clicked, this, [this] { button9_clickHandler(); });
        connect(pass02, &QLineEdit::returnPressed, this, [this] { pass_keyDownHandler(Qt::Key_Return); });
    }
    m_column->addStretch(1);
}
