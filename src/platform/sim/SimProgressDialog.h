#pragma once
#include "SimNativeDialogs.h"

namespace platform {

// A progress dialog as the application holds it; everything it is told lands in its record.
class SimProgressDialog : public IProgressDialog {
public:
    explicit SimProgressDialog(std::shared_ptr<SimNativeDialogs::Progress> record);
    ~SimProgressDialog() override;
    void show() override;
    void setProgress(double fraction) override;
    void setMessage(const QString& message) override;
    void dismiss() override;

private:
    std::shared_ptr<SimNativeDialogs::Progress> m_record;
};

} // namespace platform
