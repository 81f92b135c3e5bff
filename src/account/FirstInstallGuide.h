#pragma once
// The guide of the first install: three pages over the main screen that introduce the home
// station and the receiver. A tap target on each page leads on; the last one closes the guide.
#include <QWidget>

class QLabel;
class QPushButton;

class FirstInstallGuide : public QWidget {
    Q_OBJECT
public:
    explicit FirstInstallGuide(QWidget* parent = nullptr);

    // ---- controls ----
    QWidget* page01 = nullptr;
    QWidget* page02 = nullptr;
    QWidget* page03 = nullptr;
    QLabel* firstViewHomestation = nullptr;
    QLabel* firstViewReceiver = nullptr;
    QLabel* firstViewHomestation01 = nullptr;
    QLabel* firstViewReceiver01 = nullptr;
    // The tap target of each page.
    QPushButton* next01 = nullptr;
    QPushButton* next02 = nullptr;
    QPushButton* exit03 = nullptr;

    // The guide's pictures for a language code ("en" for every language without its own set).
    static QString homestationPicture(const QString& language);
    static QString receiverPicture(const QString& language);
    // Chooses the pictures of the language.
    void setLanguage(const QString& language);
    // Gives every page's panel this size and shows the panels.
    void sizePanels(QSize size);

    // ---- handlers ----
    void page02_clickHandler();
    void page03_clickHandler();

signals:
    // The tap target of the last page.
    void closeRequested();

private:
    QWidget* makePage(const QString& name, const QString& points, const QList<QLabel*>& pictures,
                      QPushButton* target);
    QList<QWidget*> m_panels;
};
