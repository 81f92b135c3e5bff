#pragma once
// The pictures that carry words come once per language, their file names ending in the
// language's short name.
#include <QList>
#include <QString>

class QWidget;

class PictureLanguage {
public:
    PictureLanguage() = delete;
    // "de", "fr", "pt" or "es" for those languages; "en" for English and any other.
    static QString of(const QString& language);
    // Marks a control as showing the picture of a short language name, and shows only the
    // marked controls of the given language.
    static void mark(QWidget* control, const QString& shortName);
    static void showOnly(const QList<QWidget*>& controls, const QString& language);
};
