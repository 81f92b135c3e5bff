#pragma once
// What the view skins share: a full-screen background picture that follows the orientation,
// and on some skins a top and a bottom bar or a pair of logo groups. A skin is placed on its
// view by the view's one call (`ViewSkinActivity::apply(this)`): it lies behind everything the
// view holds, fills the view and follows its size; the view's own content is its content group.
#include <QPointer>
#include <QWidget>

class SkinPicture;

class ViewSkinBase : public QWidget {
    Q_OBJECT
public:
    ~ViewSkinBase() override;

    QWidget* hostComponent() const { return m_host; }
    QWidget* contentGroup() const { return m_host; }

    // Null on the skins without them.
    QWidget* backgroundRect() const { return m_backgroundRect; }
    SkinPicture* backgroundimg_portrait() const { return m_portrait; }
    SkinPicture* backgroundimg_landscape() const { return m_landscape; }
    QWidget* topBar() const { return m_topBar; }
    QWidget* bottomColumn() const { return m_bottomColumn; }
    QWidget* bottomBar() const { return m_bottomBar; }
    QWidget* logoNormal() const { return m_logoNormal; }
    QWidget* logoiPhoneX() const { return m_logoiPhoneX; }

    // The heights chosen for the bars and logo groups, in percent of their containers; 0 until
    // chosen. They are chosen once and keep their value through later rotations.
    double topBarPercent() const { return m_topBarPercent; }
    double bottomBarPercent() const { return m_bottomBarPercent; }
    double logoPercent() const { return m_logoPercent; }

    // "normal" or "disabled"; both look the same.
    QString skinState() const { return isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled"); }

protected:
    // What a skin holds behind the view's content, from back to front; a skin names its own.
    enum Layer { BackgroundRect = 1, Bars = 2, Logos = 4 };
    ViewSkinBase(QWidget* host, int layers);

    // On the stage: the host view is on the navigator's stage (or, for a plain widget, shown).
    bool onStage() const;
    // Percent heights by the stage's orientation: 11.2 in landscape, 8 otherwise.
    static double barPercentByOrientation();
    virtual double chooseBottomBarPercent() { return barPercentByOrientation(); }
    virtual double chooseLogoPercent() { return 0; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void swapBackground();
    void placeBars();
    void placeLogos();
    void layoutParts();
    QWidget* makeLogoGroup(const QString& name);

    QPointer<QWidget> m_host;
    QWidget* m_backgroundRect = nullptr;
    SkinPicture* m_portrait = nullptr;
    SkinPicture* m_landscape = nullptr;
    QWidget* m_topBar = nullptr;
    QWidget* m_bottomColumn = nullptr;
    QWidget* m_bottomBar = nullptr;
    QWidget* m_logoNormal = nullptr;
    QWidget* m_logoiPhoneX = nullptr;
    double m_topBarPercent = 0;
    double m_bottomBarPercent = 0;
    double m_logoPercent = 0;
    bool m_swapPending = false;
};
