#include "Style.h"
#include "platform/assets/Assets.h"
#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QWidget>

namespace ui {

namespace {
struct State {
    QString base;
    bool loaded = false;
    QHash<QString, int> sizes;      // set, maybe not yet applied
    QHash<QString, int> applied;    // on screen
};
State& state()
{
    static State s;
    return s;
}

// The key of the size of every text that no class sizes.
const QString kBase = QStringLiteral("*");

QString stripDot(const QString& className)
{
    return className.startsWith(QLatin1Char('.')) ? className.mid(1) : className;
}

void loadBase()
{
    State& s = state();
    if (s.loaded)
        return;
    platform::initAssets();
    QFile file(QStringLiteral(":/style/tavrix.qss"));
    if (file.open(QIODevice::ReadOnly))
        s.base = QString::fromUtf8(file.readAll());
    s.loaded = true;
}
}

void setStyleClass(QWidget* widget, const QString& className)
{
    if (!widget)
        return;
    widget->setProperty("styleClass", stripDot(className));
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        widget->update();
    }
}

const QStringList& Style::fontClasses()
{
    static const QStringList classes{
        QStringLiteral("header"),     QStringLiteral("msg"),        QStringLiteral("msg2"),
        QStringLiteral("msg3"),       QStringLiteral("msgUseAs"),   QStringLiteral("headmsg"),
        QStringLiteral("headerText"), QStringLiteral("IconItemRenderer"),
        QStringLiteral("versionlbl"), QStringLiteral("textenter"),  QStringLiteral("downBtn"),
    };
    return classes;
}

void Style::install()
{
    loadBase();
    if (qApp)
        qApp->setStyleSheet(sheet());
}

QString Style::baseSheet()
{
    loadBase();
    return state().base;
}

QString Style::sheet()
{
    loadBase();
    const State& s = state();
    QString text = s.base;
    if (s.applied.isEmpty())
        return text;
    // Appended after the base sheet, so these sizes win over the sheet's own.
    text += QStringLiteral("\n/* font sizes by screen density */\n");
    // Every text first; the classes' rules below are more specific and win.
    if (const auto base = s.applied.constFind(kBase); base != s.applied.constEnd())
        text += QStringLiteral("QWidget { font-size: %1px; }\n").arg(*base);
    for (const QString& cls : fontClasses()) {
        const auto it = s.applied.constFind(cls);
        if (it != s.applied.constEnd())
            text += QStringLiteral("*[styleClass=\"%1\"] { font-size: %2px; }\n").arg(cls).arg(*it);
    }
    return text;
}

void Style::setFontSize(const QString& className, int px)
{
    const QString cls = stripDot(className);
    if (!fontClasses().contains(cls) || px <= 0)
        return;
    state().sizes.insert(cls, px);
}

void Style::setBaseFontSize(int px)
{
    if (px > 0)
        state().sizes.insert(kBase, px);
    else
        state().sizes.remove(kBase);
}

int Style::baseFontSize() { return state().sizes.value(kBase, 0); }

int Style::fontSize(const QString& className)
{
    return state().sizes.value(stripDot(className), 0);
}

void Style::applyAll()
{
    State& s = state();
    if (s.sizes == s.applied)
        return;
    s.applied = s.sizes;
    // One setStyleSheet re-polishes every widget on screen in one update.
    if (qApp)
        qApp->setStyleSheet(sheet());
}

void Style::setStyleName(QWidget* widget, const QString& name)
{
    if (!widget)
        return;
    widget->setProperty("styleName", name);
    repolish(widget);
}

QString Style::styleName(const QWidget* widget)
{
    return widget ? widget->property("styleName").toString() : QString();
}

QVariant Style::value(const QWidget* widget, const char* name)
{
    return widget ? widget->property(name) : QVariant();
}

bool Style::hasValue(const QWidget* widget, const char* name)
{
    const QVariant v = value(widget, name);
    if (!v.isValid() || v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::QColor)
        return v.value<QColor>().isValid();
    return true;
}

void Style::setValue(QWidget* widget, const char* name, const QVariant& value)
{
    if (!widget)
        return;
    widget->setProperty(name, value);
    widget->update();
}

void Style::reset()
{
    State& s = state();
    s.sizes.clear();
    s.applied.clear();
}

void Style::repolish(QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        widget->update();
    }
}

} // namespace ui
