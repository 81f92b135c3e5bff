#pragma once
#include "platform/IPermissions.h"
#include <QMap>
#include <QStringList>
#include <deque>

namespace platform {

// Runtime permissions with a status per name. A request waits until the test answers it.
class SimPermissions : public IPermissions {
public:
    bool isSupported() const override { return m_supported; }
    void select(const QString& permissionName) override { m_selected = permissionName; }
    PermissionStatus status() const override { return statusOf(m_selected); }
    void request() override;

    void setSupported(bool on) { m_supported = on; }
    // The status of a name (NotDetermined until set).
    void setStatus(const QString& name, PermissionStatus status) { m_status.insert(name, status); }
    PermissionStatus statusOf(const QString& name) const { return m_status.value(name, PermissionStatus::NotDetermined); }
    // The name selected now.
    const QString& selected() const { return m_selected; }
    // Every request made, by the name selected at the time, in order.
    const QStringList& requests() const { return m_requests; }
    // Requests not answered yet.
    int pendingRequests() const { return int(m_pending.size()); }
    // Answers the oldest pending request with the system's status text ("authorised", "denied",
    // ...): the name's status follows the text and statusChanged fires. False when none is pending.
    bool answer(const QString& statusText);

private:
    bool m_supported = true;
    QString m_selected;
    QMap<QString, PermissionStatus> m_status;
    QStringList m_requests;
    std::deque<QString> m_pending;
};

} // namespace platform
