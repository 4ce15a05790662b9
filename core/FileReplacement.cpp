/*
 * Writes a file through a temporary sibling named after the target plus ".new" and renames it over
 * the target on Commit. The constructor opens the temporary, and Append writes pieces to it. Any
 * failure records the first IoStatus and discards the temporary. finished_ marks the temporary as
 * handled, so the destructor removes it only when neither Commit nor a failure already did.
 */
#include "core/FileReplacement.h"

#include <cerrno>
#include <system_error>

namespace quilla {

namespace {

IoStatus ErrnoFailure(IoStep step, int error)
{
    // An errno of 0 is reported as EIO, so a failure always carries some reason text.
    return IoStatus::Failure(step, std::generic_category().message(error != 0 ? error : EIO));
}

} // namespace

FileReplacement::FileReplacement(const std::filesystem::path& path) : path_(path), temporary_(path)
{
    temporary_ += ".new";
    // Cleared so that an errno left by earlier code is not reported for this open.
    errno = 0;
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        status_ = ErrnoFailure(IoStep::Create, errno);
        finished_ = true; // nothing was made, nothing to remove
    }
}

FileReplacement::~FileReplacement()
{
    if (!finished_) {
        Discard();
    }
}

bool FileReplacement::Append(std::string_view bytes)
{
    // After the first failure every further piece is refused and status_ keeps that first reason.
    if (!status_) {
        return false;
    }
    errno = 0;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) {
        status_ = ErrnoFailure(IoStep::Write, errno);
        Discard();
        return false;
    }
    return true;
}

IoStatus FileReplacement::Commit()
{
    if (!status_) {
        return status_;
    }
    errno = 0;
    // Flushing before closing makes a buffered write error show as a Write failure while the
    // temporary can still be discarded.
    out_.flush();
    if (!out_) {
        status_ = ErrnoFailure(IoStep::Write, errno);
        Discard();
        return status_;
    }
    out_.close();
    // Set before the rename, because on a rename failure the temporary is removed right here and
    // the destructor must not try again.
    finished_ = true;
    std::error_code error;
    std::filesystem::rename(temporary_, path_, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        status_ = IoStatus::Failure(IoStep::Replace, error.message());
    }
    return status_;
}

void FileReplacement::Discard()
{
    out_.close();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    finished_ = true;
}

} // namespace quilla
