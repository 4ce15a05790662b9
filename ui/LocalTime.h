#pragma once

#include <QDateTime>
#include <ctime>

namespace quilla {

// The local time now, to the minute, as the files named by their moment take it.
inline std::tm LocalTimeNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    std::tm local{};
    local.tm_year = now.date().year() - 1900;
    local.tm_mon = now.date().month() - 1;
    local.tm_mday = now.date().day();
    local.tm_hour = now.time().hour();
    local.tm_min = now.time().minute();
    return local;
}

} // namespace quilla
