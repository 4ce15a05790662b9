#pragma once

#include <string>
#include <utility>

namespace quilla {

// The step of a file operation that failed.
enum class IoStep
{
    None,
    Create,     // making the file
    Write,      // writing its bytes
    Replace,    // putting the written file in place of the old one
    Open,       // opening it to read
    Read,       // reading it
    MakeFolder, // making a folder
};

// Outcome of a file operation. The bulk operations go on past a failure; the
// pattern editor's save and the outputs show the step and the reason to the user.
struct IoStatus
{
    bool ok = true;
    IoStep failedStep = IoStep::None;
    std::string reason; // the system's words for the failure (UTF-8), empty when ok

    static IoStatus Success() { return {}; }
    static IoStatus Failure(IoStep step, std::string why) { return {false, step, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

} // namespace quilla
