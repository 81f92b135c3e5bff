#pragma once
// Calls that files register from their static initializers, run later in the order registered.
#include <functional>
#include <vector>

class CallList {
public:
    bool add(std::function<void()> call)
    {
        if (call)
            m_calls.push_back(std::move(call));
        return true;
    }
    // By index: a call may register another one (a service first touched during a reset).
    void runAll()
    {
        for (std::size_t i = 0; i < m_calls.size(); ++i) {
            auto call = m_calls[i];
            call();
        }
    }

private:
    std::vector<std::function<void()>> m_calls;
};
