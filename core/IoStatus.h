#pragma once

#include <string>
#include <utility>

namespace quilla {

// Outcome of a file operation. The bulk operations go on past a failure; the
// pattern editor's save and the outputs show the reason to the user.
struct IoStatus
{
    bool ok = true;
    std::string reason; // the system's words for the failure (UTF-8), empty when ok

    static IoStatus success() { return {}; }
    static IoStatus failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

} // namespace quilla
