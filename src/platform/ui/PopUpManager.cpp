#include "PopUpManager.h"
#include "MainWindow.h"
#include "ModalBlock.h"
#include "PopUp.h"
#include "platform/Runtime.h"
#include <QPointer>

namespace ui {

namespace {
struct Entry {
    QPointer<PopUp> popUp;
    QPointer<ModalBlock> block;
};

// Open pop-ups, lowest first; closing ones are kept apart until they are removed.
QList<Entry>& stack()
{
    static QList<Entry> entries;
    return entries;
}
QList<Entry>& closing()
{
    static QList<Entry> entries;
    return entries;
}

void prune(QList<Entry>& list)
{
    list.removeIf([](const Entry& e) { return !e.popUp; });
}
}

void PopUpManager::open(PopUp* popUp, bool modal)
{
    if (!popUp || popUp->m_open)
        return;
    prune(stack());
    MainWindow* window = MainWindow::instance();
    Entry entry{popUp, nullptr};
    if (window) {
        if (modal) {
            entry.block = new ModalBlock(window, popUp);
            entry.block->show();
            entry.block->raise();
        }
        popUp->setParent(window);
    }
    popUp->m_open = true;
    stack().append(entry);
    popUp->updateSize();
    if (window) {
        popUp->show();
        popUp->raise();
    }
    popUp->popUpOpened();
    if (!popUp->m_created && !popUp->m_creationPending) {
        popUp->m_creationPending = true;
        QPointer<PopUp> guard(popUp);
        platform::rt().scheduler().callLater([guard] {
            if (guard)
                guard->markCreated();
        });
    }
}

void PopUpManager::close(PopUp* popUp)
{
    if (!popUp || !popUp->m_open)
        return;
    popUp->m_open = false;
    auto& open = stack();
    for (int i = 0; i < open.size(); ++i) {
        if (open[i].popUp == popUp) {
            closing().append(open.takeAt(i));
            break;
        }
    }
    QPointer<PopUp> guard(popUp);
    bool removed = false;
    popUp->popUpClosing([guard, removed]() mutable {
        if (removed || !guard)
            return;
        removed = true;
        PopUpManager::remove(guard);
    });
}

void PopUpManager::remove(PopUp* popUp)
{
    auto& list = closing();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].popUp == popUp) {
            Entry entry = list.takeAt(i);
            if (entry.block)
                entry.block->deleteLater();
            if (entry.block)
                entry.block->hide();
            break;
        }
    }
    popUp->hide();
    // Deferred: the removal may come from the pop-up's own tap handler.
    popUp->deleteLater();
}

QList<PopUp*> PopUpManager::openPopUps()
{
    prune(stack());
    QList<PopUp*> result;
    for (const Entry& e : stack())
        result << e.popUp.data();
    return result;
}

bool PopUpManager::isModalOpen()
{
    prune(stack());
    for (const Entry& e : stack())
        if (e.block)
            return true;
    return false;
}

PopUp* PopUpManager::topPopUp()
{
    prune(stack());
    return stack().isEmpty() ? nullptr : stack().last().popUp.data();
}

void PopUpManager::containerResized()
{
    MainWindow* window = MainWindow::instance();
    for (auto* list : {&stack(), &closing()}) {
        prune(*list);
        for (const Entry& e : *list) {
            if (e.block && window)
                e.block->setGeometry(window->rect());
            if (e.popUp)
                e.popUp->updateSize();
        }
    }
}

} // namespace ui
