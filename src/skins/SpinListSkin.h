#pragma once
// The skin of a spinner list: the list draws no background of its own, so its container's
// skin and band show through. Re-asserted at every layout pass, since a style sheet's polish
// would give the list its background back.
#include <QObject>
#include <QPointer>

class QAbstractScrollArea;

class SpinListSkin : public QObject {
    Q_OBJECT
public:
    explicit SpinListSkin(QAbstractScrollArea* list);
    static SpinListSkin* apply(QAbstractScrollArea* list) { return new SpinListSkin(list); }

    // Whether the list currently draws a background.
    static bool drawsBackground(const QAbstractScrollArea* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearBackground();
    QPointer<QAbstractScrollArea> m_list;
};
