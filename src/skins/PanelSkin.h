#pragma once
// What the panel skins share: the skin lies behind every other child of its panel, fills it,
// and draws the panel's background from the panel's size at every layout pass.
#include <QPointer>
#include <QWidget>

class PanelSkin : public QWidget {
    Q_OBJECT
public:
    QWidget* hostComponent() const { return m_host; }

protected:
    explicit PanelSkin(QWidget* panel);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new size of the panel: a layout pass.
    virtual void layoutPass() { update(); }

private:
    QPointer<QWidget> m_host;
};
