/*
 * Abandon and RemoveWhenAbandoned share scratchFile_ under mutex_, because the interrupt thread
 * calls Abandon while the batch thread names the file.
 */
#include "cli/BatchInterruption.h"

#include <system_error>

namespace quilla {

void BatchInterruption::Abandon()
{
    const std::lock_guard lock(mutex_);
    if (!scratchFile_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(scratchFile_, ignored);
    }
}

void BatchInterruption::RemoveWhenAbandoned(const std::filesystem::path& file)
{
    const std::lock_guard lock(mutex_);
    scratchFile_ = file;
}

} // namespace quilla
