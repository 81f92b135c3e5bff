#include "DesktopKeyValueStores.h"
#include "DesktopKeyValueStore.h"
#include "DesktopPrivateStorage.h"

namespace platform {

DesktopKeyValueStores::DesktopKeyValueStores(DesktopPrivateStorage& storage)
    : m_storage(storage)
{
}

DesktopKeyValueStores::~DesktopKeyValueStores() = default;

IKeyValueStore& DesktopKeyValueStores::open(const QString& name)
{
    auto it = m_stores.find(name);
    if (it == m_stores.end()) {
        // A name that is not a plain file name gives a file name the storage refuses: such a
        // store reads empty and never flushes, rather than writing outside the directory.
        auto store = std::make_unique<DesktopKeyValueStore>(m_storage, name + QStringLiteral(".json"));
        it = m_stores.emplace(name, std::move(store)).first;
    }
    return *it->second;
}

} // namespace platform
