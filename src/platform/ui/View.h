#pragma once
// A screen of the application: a widget with named states that show and hide its parts, and
// the notices of its life on the navigator (created, added to and removed from the stage).
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace ui {

class Navigator;

class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    ~View() override;

    // The first state added becomes the current one, silently.
    void addState(const QString& name);
    bool hasState(const QString& name) const { return m_states.contains(name); }
    QStringList states() const { return m_states; }
    // An unknown name is ignored; the same name again changes nothing and sends no notice.
    void setCurrentState(const QString& name);
    QString currentState() const { return m_currentState; }

    // `part` is shown only in the given states; hidden parts take no room in a layout.
    void includeIn(QWidget* part, const QStringList& states);
    // `part` is shown in every state but the given ones.
    void excludeFrom(QWidget* part, const QStringList& states);

    // A view that goes on working after it left the screen (it still answers a peer, say) asks
    // the navigator not to delete it; it then stays a hidden child of the navigator and deletes
    // itself once it is done.
    void setKeptWhenLeft(bool keep) { m_keptWhenLeft = keep; }
    bool keptWhenLeft() const { return m_keptWhenLeft; }

    bool isCreated() const { return m_created; }
    bool isOnStage() const { return m_onStage; }
    Navigator* navigator() const;

signals:
    void stateChanged(const QString& state);

protected:
    // At the first layout pass after the view was made.
    virtual void creationComplete() {}
    virtual void addedToStage() {}
    virtual void removedFromStage() {}
    // The view's size changed while it is on the stage (it always fills the stage).
    virtual void stageResized() {}
    // Called at every state change before the parts are shown or hidden: a view that builds a
    // part at its first showing builds it here, so that it is shown with the others.
    virtual void stateApplying(const QString& /*state*/) {}
    // Called after every state change, once the parts are shown or hidden.
    virtual void stateApplied(const QString& /*state*/) {}

    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Navigator;
    void setOnStage(Navigator* navigator, bool on);
    void applyState();
    bool partVisibleIn(QWidget* part, const QString& state) const;

    struct PartRule {
        QPointer<QWidget> part;
        QStringList states;
        bool include = true;
    };
    QStringList m_states;
    QString m_currentState;
    QList<PartRule> m_rules;
    bool m_created = false;
    bool m_onStage = false;
    bool m_keptWhenLeft = false;
    QPointer<QWidget> m_navigator; // a Navigator; kept as a widget so this header needs no more
};

} // namespace ui
