#include "app/LocalTime.h"

namespace quilla {

std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant forms: the batch window asks while its reading thread runs.
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

} // namespace quilla
