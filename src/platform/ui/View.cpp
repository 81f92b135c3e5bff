#include "View.h"
#include "Navigator.h"
#include "platform/Runtime.h"
#include <QDebug>

namespace ui {

View::View(QWidget* parent)
    : QWidget(parent)
{
    // Creation completes at the first layout pass, after the code that made the view (and
    // usually pushed it) has run to its end.
    QPointer<View> self(this);
    platform::rt().scheduler().callLater([self] {
        if (!self || self->m_created)
            return;
        self->m_created = true;
        self->creationComplete();
    });
}

View::~View() = default;

void View::addState(const QString& name)
{
    if (name.isEmpty() || m_states.contains(name))
        return;
    m_states << name;
    if (m_currentState.isEmpty()) {
        m_currentState = name;
        applyState();
    }
}

void View::setCurrentState(const QString& name)
{
    if (!m_states.contains(name)) {
        qWarning() << "ui::View: unknown state" << name;
        return;
    }
    if (name == m_currentState)
        return;
    m_currentState = name;
    stateApplying(name);
    applyState();
    stateApplied(name);
    emit stateChanged(name);
}

void View::includeIn(QWidget* part, const QStringList& states)
{
    if (!part)
        return;
    m_rules.append({part, states, true});
    part->setVisible(partVisibleIn(part, m_currentState));
}

void View::excludeFrom(QWidget* part, const QStringList& states)
{
    if (!part)
        return;
    m_rules.append({part, states, false});
    part->setVisible(partVisibleIn(part, m_currentState));
}

bool View::partVisibleIn(QWidget* part, const QString& state) const
{
    // Every rule for a part must allow it: a part included in some states and excluded from
    // one of them is hidden there.
    bool visible = true;
    for (const PartRule& rule : m_rules) {
        if (rule.part != part)
            continue;
        const bool listed = rule.states.contains(state);
        visible = visible && (rule.include ? listed : !listed);
    }
    return visible;
}

void View::applyState()
{
    // Hide first, then show, so that a layout never holds both sets at once.
    QList<QWidget*> toShow;
    for (const PartRule& rule : m_rules) {
        if (!rule.part)
            continue;
        if (partVisibleIn(rule.part, m_currentState))
            toShow << rule.part;
        else
            rule.part->setVisible(false);
    }
    for (QWidget* part : toShow)
        part->setVisible(true);
}

Navigator* View::navigator() const
{
    return qobject_cast<Navigator*>(m_navigator.data());
}

void View::setOnStage(Navigator* navigator, bool on)
{
    if (on == m_onStage)
        return;
    m_onStage = on;
    m_navigator = navigator;
    if (on)
        addedToStage();
    else
        removedFromStage();
}

void View::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_onStage)
        stageResized();
}

} // namespace ui
