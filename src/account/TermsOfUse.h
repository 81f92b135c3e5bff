#pragma once
// The legal screen: the privacy policy and the terms of service, each opened on the product's
// web site in the user's language where the site has one.
#include "platform/ui/View.h"

class QLabel;
class QPushButton;

class TermsOfUse : public ui::View {
    Q_OBJECT
public:
    explicit TermsOfUse(QWidget* parent = nullptr);

    // ---- controls ----
    QWidget* topBar = nullptr;
    QWidget* bottomBar = nullptr;
    QPushButton* backButton = nullptr;
    QWidget* panel = nullptr;
    QPushButton* privacyRow = nullptr;
    QPushButton* termsRow = nullptr;

    // Paths of the two pages on the web site for a language code.
    static QString privacyPath(const QString& language);
    static QString termsPath(const QString& language);

    // ---- handlers ----
    void privacyRow_clickHandler();
    void termsRow_clickHandler();
    void backButton_clickHandler();

protected:
    void creationComplete() override;
    void stageResized() override;

private:
    QPushButton* makeRow(const QString& name, const QString& label);
    void sizeParts();
};
