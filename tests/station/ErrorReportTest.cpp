/*
 * Checks that an ErrorReport's text joins the parts it was given in a fixed order and leaves out
 * the others.
 */
#include "support/SimFixture.h"
#include "station/ErrorReport.h"
#include <stdexcept>
#include <system_error>

namespace {

class ErrorReportTest : public SimFixture {};

TEST_F(ErrorReportTest, CarriesOnlyWhatTheFailureGaveInItsOrder)
{
    // Only reports with a number have the dash: a runtime_error has none, while the system_error
    // shows 111, Linux's number for a refused connection.
    const struct {
        ErrorReport report;
        const char* text;
    } rows[] = {
        {ErrorReport::withMessage(QStringLiteral("join refused")), "join refused"},
        {ErrorReport::of(std::runtime_error("no camera")), "no camera std::runtime_error"},
        {ErrorReport::of(std::system_error(std::make_error_code(std::errc::connection_refused), "socket")),
         "socket: Connection refused - 111 std::system_error"},
        {ErrorReport{QStringLiteral("at start()"), QStringLiteral("broken"), 7, QStringLiteral("Fault")},
         "at start() broken - 7 Fault"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.report.text(), QString::fromUtf8(row.text));
    }
}

} // namespace
