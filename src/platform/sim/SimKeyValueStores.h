#pragma once
#include "SimKeyValueStore.h"
#include <map>
#include <memory>

namespace platform {

// The stores by name, in memory. A store made by a test before the application opens it is the
// one the application gets.
class SimKeyValueStores : public IKeyValueStores {
public:
    IKeyValueStore& open(const QString& name) override;

    // The store of that name (made when new); seed it or inspect it.
    SimKeyValueStore& store(const QString& name);
    // How often the application opened that store.
    int openCount(const QString& name) const;
    // A restart: every store drops what was not flushed and counts as not opened.
    void reopen();

private:
    std::map<QString, std::unique_ptr<SimKeyValueStore>> m_stores;
    std::map<QString, int> m_opens;
};

} // namespace platform
