#pragma once

#include "core/IoStatus.h"

#include <string>

namespace quilla {

// The system's reason for a failed file operation, as text for a message box.
std::u16string ReasonText(const IoStatus& status);

} // namespace quilla
