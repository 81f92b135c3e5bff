#pragma once
#include "platform/IKeyValueStores.h"
#include <map>
#include <memory>

namespace platform {

class DesktopKeyValueStore;
class DesktopPrivateStorage;

// The stores by name, each in "<name>.json" of the private storage, opened once per run.
class DesktopKeyValueStores : public IKeyValueStores {
public:
    explicit DesktopKeyValueStores(DesktopPrivateStorage& storage);
    ~DesktopKeyValueStores() override;

    IKeyValueStore& open(const QString& name) override;

private:
    DesktopPrivateStorage& m_storage;
    std::map<QString, std::unique_ptr<DesktopKeyValueStore>> m_stores;
};

} // namespace platform
