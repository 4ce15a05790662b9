#pragma once

#include "core/IoStatus.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace quilla {

// A file written piece by piece that takes the place of the file at `path`
// only when complete: the pieces go to a temporary file beside it, which
// Commit renames to the target's name. Destroyed without Commit, or after a
// failed piece, it removes the temporary file and leaves the old one as it
// was, never half written. For output too large to hold whole (a batch's CSV).
class FileReplacement
{
public:
    explicit FileReplacement(const std::filesystem::path& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes the next piece; false once making the file or a piece failed.
    bool Append(std::string_view bytes);
    // Puts the written file in place of the old one.
    IoStatus Commit();
    // Why the file could not be made or written; success while it could.
    const IoStatus& Status() const { return status_; }
    // The temporary file beside the target, while it is written.
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

private:
    void Discard();

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::ofstream out_;
    IoStatus status_;
    bool finished_ = false;
};

} // namespace quilla
