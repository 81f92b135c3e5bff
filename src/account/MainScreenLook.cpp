#include "MainScreenLook.h"
#include "platform/ui/Style.h"
#include "skins/BtnSkin.h"
#include "skins/BtnSkinAlertBold.h"
#include "skins/firstUseVerUzorionBack.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

QString MainScreenLook::rolePicture(const QString& role, const QString& language)
{
    QString code = QStringLiteral("en");
    for (const char* own : {"de", "fr", "pt", "es"})
        if (language.startsWith(QLatin1String(own)))
            code = QLatin1String(own);
    return QStringLiteral("button_%1_%2.png").arg(role, code);
}

void MainScreenLook::roleButton(QPushButton* button, const QString& picture)
{
    // The picture carries the role's name; the button's own text would only repeat it.
    button->setText(QString());
    ui::Style::setValue(button, "iconOut", picture);
    ui::Style::setValue(button, "iconOver", picture);
    ui::Style::setValue(button, "iconDisabled", picture);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (!button->findChild<BtnSkin*>())
        BtnSkin::apply(button);
}

void MainScreenLook::pairList(QListWidget* list)
{
    ui::setStyleClass(list, QStringLiteral("msg3"));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    list->setWordWrap(true);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MainScreenLook::entry(QPushButton* button)
{
    ui::setStyleClass(button, QStringLiteral("msg"));
    ui::Style::setValue(button, "contentBackgroundColor", QColor(0xFF, 0xFF, 0xFF));
    ui::Style::setValue(button, "cornerRadius", 18);
    button->setCursor(Qt::PointingHandCursor);
    BtnSkinAlertBold::apply(button);
}

void MainScreenLook::menuButton(QPushButton* button)
{
    ui::setStyleClass(button, QStringLiteral("msg"));
    ui::Style::setValue(button, "contentBackgroundColor", QColor(0xAD, 0x38, 0x92));
    ui::Style::setValue(button, "cornerRadius", 18);
    button->setCursor(Qt::PointingHandCursor);
    BtnSkinAlertBold::apply(button);
}

void MainScreenLook::panel(QWidget* panel)
{
    firstUseVerUzorionBack::apply(panel);
}

void MainScreenLook::versionLabel(QLabel* label)
{
    ui::setStyleClass(label, QStringLiteral("versionlbl"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}
