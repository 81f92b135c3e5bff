#pragma once
#include "SimNativeDialogs.h"

namespace platform {

// An alert or action sheet as the application holds it; its record stays with SimNativeDialogs.
class SimNativeDialog : public INativeDialog {
public:
    SimNativeDialog(SimNativeDialogs& owner, std::shared_ptr<SimNativeDialogs::Alert> record);
    ~SimNativeDialog() override;
    void show() override;
    void dismiss() override;

private:
    SimNativeDialogs& m_owner;
    std::shared_ptr<SimNativeDialogs::Alert> m_record;
};

} // namespace platform
