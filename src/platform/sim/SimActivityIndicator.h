#pragma once
#include "SimNativeDialogs.h"

namespace platform {

// An activity indicator as the application holds it; its record stays with SimNativeDialogs.
class SimActivityIndicator : public IActivityIndicator {
public:
    explicit SimActivityIndicator(std::shared_ptr<SimNativeDialogs::Indicator> record);
    ~SimActivityIndicator() override;
    void show() override;
    void dismiss() override;

private:
    std::shared_ptr<SimNativeDialogs::Indicator> m_record;
};

} // namespace platform
