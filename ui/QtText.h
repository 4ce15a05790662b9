#pragma once

#include <QString>

#include <string_view>

namespace quilla {

// The program's UTF-16 text as a QString, code unit for code unit.
inline QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quilla
