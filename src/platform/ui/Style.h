#pragma once
// The application style sheet (":/style/tavrix.qss"), the font sizes of its style classes set
// at run time, and the custom style values that skins read.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace ui {

// Marks a widget with a style class, matched by `*[styleClass="header"]` in the sheet.
void setStyleClass(QWidget* widget, const QString& className);

class Style {
public:
    Style() = delete;

    // The style classes whose font sizes follow the screen density.
    static const QStringList& fontClasses();

    // Loads the sheet and applies it to the application (before any view is made).
    static void install();
    static QString baseSheet();
    // The sheet as applied: the base sheet and the font sizes set so far.
    static QString sheet();

    // Recorded only; applyAll() puts every change on screen in one update.
    static void setFontSize(const QString& className, int px);
    // The size set for the class, else 0 (the sheet's own size stays).
    static int fontSize(const QString& className);
    // The size of every text that no class sizes, recorded like the classes' sizes; 0 keeps
    // the sheet's own.
    static void setBaseFontSize(int px);
    static int baseFontSize();
    static void applyAll();

    // A widget's style name, matched by `*[styleName="setup"]` in the sheet.
    static void setStyleName(QWidget* widget, const QString& name);
    static QString styleName(const QWidget* widget);

    // Custom style values (`backgroundColor`, `cornerRadius`, ...), kept as properties of the
    // widget, so that the sheet can set the declared ones through qproperty-<name>.
    static QVariant value(const QWidget* widget, const char* name);
    static bool hasValue(const QWidget* widget, const char* name);
    static void setValue(QWidget* widget, const char* name, const QVariant& value);

    // Forgets the sizes set and the sheet applied (tests).
    static void reset();

private:
    static void repolish(QWidget* widget);
};

} // namespace ui
