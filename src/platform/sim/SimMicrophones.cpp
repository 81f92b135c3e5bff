/*
 * Hands out microphone handles and spreads one shared input level and its samples over them. The
 * handles are held weakly, so the application's ownership alone decides how long they live, and
 * released or dropped ones are skipped on each pass.
 */
#include "SimMicrophones.h"
#include "SimMicrophone.h"
#include "platform/Runtime.h"

namespace platform {

SimMicrophones::SimMicrophones() = default;
SimMicrophones::~SimMicrophones() = default;

std::shared_ptr<IMicrophone> SimMicrophones::defaultMicrophone()
{
    if (!m_present)
        return nullptr;
    auto mic = std::make_shared<SimMicrophone>(m_level);
    // Clears out dropped handles here, so the list doesn't grow with each one ever taken.
    std::erase_if(m_handles, [](const auto& w) { return w.expired(); });
    m_handles.push_back(mic);
    ++m_taken;
    // Listeners are attached after this returns: the first judgement waits for them.
    rt().scheduler().singleShot(0, [w = std::weak_ptr<SimMicrophone>(mic)] {
        if (auto m = w.lock())
            m->evaluate();
    });
    return mic;
}

void SimMicrophones::setLevel(double level)
{
    m_level = level;
    for (const auto& mic : handles())
        mic->setInputLevel(level);
}

void SimMicrophones::feed(const QVector<float>& samples)
{
    for (const auto& mic : handles())
        mic->deliver(samples);
}

QList<std::shared_ptr<SimMicrophone>> SimMicrophones::handles() const
{
    // The result holds strong references, so no handle can be destroyed while a caller loops over
    // it.
    QList<std::shared_ptr<SimMicrophone>> out;
    for (const auto& w : m_handles)
        if (auto mic = w.lock(); mic && !mic->isReleased())
            out << mic;
    return out;
}

std::shared_ptr<SimMicrophone> SimMicrophones::lastHandle() const
{
    const auto all = handles();
    // Creation order makes the last entry the newest handle still in use.
    return all.isEmpty() ? nullptr : all.last();
}

} // namespace platform
