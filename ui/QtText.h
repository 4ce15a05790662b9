#pragma once

#include <QString>
#include <string_view>

namespace quilla {

// The program's UTF-16 text as a QString, code unit for code unit.
inline QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A QString's code units seen as the program's UTF-16 text, without copying
// them (a mail in a text box may be many megabytes): valid while the string
// lives unchanged.
inline std::u16string_view UnitsOf(const QString& text)
{
    const QStringView units(text);
    return {units.utf16(), static_cast<std::size_t>(units.size())};
}

} // namespace quilla
