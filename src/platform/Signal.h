#pragma once
// A small single-threaded signal: the platform's notices (status events, activation,
// permission answers...) without QObject, so that the interfaces stay plain abstract classes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform {

using ListenerId = std::uint64_t;

template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    ListenerId connect(Slot slot)
    {
        const ListenerId id = ++m_state->next;
        m_state->listeners.emplace(id, std::move(slot));
        return id;
    }
    void disconnect(ListenerId id) { m_state->listeners.erase(id); }
    void disconnectAll() { m_state->listeners.clear(); }
    bool empty() const { return m_state->listeners.empty(); }
    std::size_t size() const { return m_state->listeners.size(); }

    // Listeners run in the order they connected. A listener removed while the signal is
    // being emitted is not called afterwards; one added during an emission waits for the next.
    void fire(Args... args) const
    {
        auto state = m_state; // keeps the slots alive if the owner goes away during the call
        const ListenerId last = state->next;
        ListenerId cursor = 0;
        for (;;) {
            auto it = state->listeners.upper_bound(cursor);
            if (it == state->listeners.end() || it->first > last)
                break;
            cursor = it->first;
            Slot slot = it->second;
            slot(args...);
        }
    }
    void operator()(Args... args) const { fire(args...); }

private:
    struct State {
        std::map<ListenerId, Slot> listeners;
        ListenerId next = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace platform
