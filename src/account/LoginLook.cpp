#include "LoginLook.h"
#include "platform/Runtime.h"
#include "platform/ui/Style.h"
#include "skins/BtnSkin.h"
#include "skins/BtnSkinAlertBold.h"
#include "skins/firstUseVerUzorionBack.h"
#include "skins/startScreenBack.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kPurple(0xAD, 0x38, 0x92);

void iconInEveryState(QPushButton* button, const QString& picture)
{
    ui::Style::setValue(button, "iconOut", picture);
    ui::Style::setValue(button, "iconOver", picture);
    ui::Style::setValue(button, "iconDisabled", picture);
}
} // namespace

void LoginLook::pictureButton(QPushButton* button, const QString& picture)
{
    button->setText(QString());
    iconInEveryState(button, picture);
    button->setCursor(Qt::PointingHandCursor);
    BtnSkin::apply(button);
}

void LoginLook::skinContinueButton(QPushButton* button)
{
    continueButton(button, true);
    button->setCursor(Qt::PointingHandCursor);
    BtnSkin::apply(button);
}

void LoginLook::continueButton(QPushButton* button, bool onCard)
{
    iconInEveryState(button, onCard ? QStringLiteral("button_continue01.png")
                                    : QStringLiteral("button_next_firstview01.png"));
    // The sheet gives the label its colour by the class.
    ui::setStyleClass(button, onCard ? QStringLiteral("msgUseAs") : QStringLiteral("msg3"));
}

void LoginLook::nextButton(QPushButton* button)
{
    iconInEveryState(button, QStringLiteral("button_next_firstview01.png"));
    ui::setStyleClass(button, QStringLiteral("msg3"));
    button->setCursor(Qt::PointingHandCursor);
    BtnSkin::apply(button);
}

void LoginLook::mainButton(QPushButton* button)
{
    ui::Style::setValue(button, "contentBackgroundColor", kPurple);
    ui::Style::setValue(button, "cornerRadius", 24);
    ui::setStyleClass(button, QStringLiteral("msgUseAs"));
    button->setCursor(Qt::PointingHandCursor);
    BtnSkinAlertBold::apply(button);
}

void LoginLook::field(QLineEdit* field)
{
    ui::setStyleClass(field, QStringLiteral("textenter"));
}

void LoginLook::heading(QLabel* label)
{
    // The view's sheet colours its "msg3" labels as titles.
    ui::setStyleClass(label, QStringLiteral("msg3"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

void LoginLook::text(QLabel* label)
{
    ui::setStyleClass(label, QStringLiteral("msg"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

void LoginLook::textOnGradient(QLabel* label, const char* styleClass)
{
    ui::setStyleClass(label, QLatin1String(styleClass));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

void LoginLook::card(QWidget* panel)
{
    firstUseVerUzorionBack::apply(panel);
}

QWidget* LoginLook::startCard(QWidget* panel)
{
    return startScreenBack::apply(panel);
}

QLabel* LoginLook::keyed(QLabel* label, const char* key)
{
    label->setProperty("textKey", QByteArray(key));
    label->setText(platform::text(key));
    return label;
}

QPushButton* LoginLook::keyed(QPushButton* button, const char* key)
{
    button->setProperty("textKey", QByteArray(key));
    button->setText(platform::text(key));
    return button;
}

QLineEdit* LoginLook::keyed(QLineEdit* field, const char* key)
{
    field->setProperty("textKey", QByteArray(key));
    field->setPlaceholderText(platform::text(key));
    return field;
}

QLabel* LoginLook::headline(const char* key, const char* name)
{
    auto* label = keyed(new QLabel, key);
    label->setObjectName(QLatin1String(name));
    heading(label);
    return label;
}

QLineEdit* LoginLook::formField(const char* key, const char* name)
{
    auto* field = keyed(new QLineEdit, key);
    field->setObjectName(QLatin1String(name));
    LoginLook::field(field);
    return field;
}

QVBoxLayout* LoginLook::cardLayout(QWidget* card, int bottomMargin, int spacing)
{
    LoginLook::card(card);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(36, 28, 36, bottomMargin);
    layout->setSpacing(spacing);
    return layout;
}
