/*
 * Collects what a failure tells about itself and joins it into one text for the clipboard. of
 * builds on withMessage and adds the code and type name; stack stays empty unless a caller fills
 * it.
 */
#include "ErrorReport.h"
#include "platform/Runtime.h"
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <typeinfo>

namespace {
QString typeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free; if it
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return QString::fromUtf8(status == 0 && readable ? readable.get() : type.name());
}
}

ErrorReport ErrorReport::withMessage(const QString& message)
{
    ErrorReport report;
    report.message = message;
    return report;
}

ErrorReport ErrorReport::of(const std::exception& e)
{
    ErrorReport report = withMessage(QString::fromUtf8(e.what()));
    if (const auto* system = dynamic_cast<const std::system_error*>(&e))
        report.code = system->code().value();
    // typeid on a reference to a polymorphic class gives the type actually thrown, not
    // std::exception.
    report.name = typeName(typeid(e));
    return report;
}

QString ErrorReport::text() const
{
    QString out = stack;
    auto add = [&out](const QString& separator, const QString& part) {
        if (part.isEmpty())
            return;
        // No separator leads the text: without a stack, message "timeout", code 5 and name "E"
        // give "timeout - 5 E".
        if (!out.isEmpty())
            out += separator;
        out += part;
    };
    add(QStringLiteral(" "), message);
    // Tests for presence, so a code of 0 is still written.
    if (code)
        add(QStringLiteral(" - "), QString::number(*code));
    add(QStringLiteral(" "), name);
    return out;
}

void ErrorReport::putOnClipboard() const
{
    auto& clipboard = platform::rt().clipboard();
    clipboard.clear();
    clipboard.setText(text());
}
