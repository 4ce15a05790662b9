#include "cli/CsvOutput.h"

#include "platform/Console.h"

namespace quilla {

namespace {

// Code units gathered before they are encoded and written.
constexpr std::size_t kPieceUnits = std::size_t{32} << 10;

} // namespace

CsvOutput::CsvOutput(const std::filesystem::path& path, const AnsiCodec& codec) : codec_(codec)
{
    if (!path.empty()) {
        file_.emplace(path);
        ok_ = file_->Status().ok;
    } else {
        terminal_ = IsTerminal(ConsoleStream::Output);
    }
    gathered_.reserve(kPieceUnits);
}

bool CsvOutput::Write(std::u16string_view line)
{
    if (!ok_) {
        return false;
    }
    gathered_ += line;
    return gathered_.size() < kPieceUnits || Flush();
}

bool CsvOutput::Finish()
{
    if (!ok_ || !Flush()) {
        return false;
    }
    if (file_) {
        ok_ = file_->Commit().ok;
    }
    return ok_;
}

IoStatus CsvOutput::FileStatus() const
{
    return file_ ? file_->Status() : IoStatus::Success();
}

void CsvOutput::Abandon()
{
    if (file_) {
        file_.reset();
    } else if (ok_) {
        Flush();
    }
    ok_ = false;
}

std::filesystem::path CsvOutput::ScratchFile() const
{
    return file_ ? file_->TemporaryPath() : std::filesystem::path();
}

bool CsvOutput::Flush()
{
    if (file_) {
        ok_ = file_->Append(codec_.Encode(gathered_));
    } else {
        // A terminal shows the rows as text; a file or a pipe gets the very
        // bytes --output would write, for a spreadsheet or a script.
        ok_ = terminal_ ? WriteConsoleText(ConsoleStream::Output, gathered_)
                        : WriteConsoleBytes(ConsoleStream::Output, codec_.Encode(gathered_));
    }
    gathered_.clear();
    return ok_;
}

} // namespace quilla
