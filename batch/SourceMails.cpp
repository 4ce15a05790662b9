/*
 * Hands out the mails of a list of BatchSource rows one at a time through Next, one BatchMail per
 * call. A source with a problem or a mail file gives one mail, while an mbox gives one per mail
 * through an MboxReader that mbox_ and mboxFile_ keep open across calls. Only EndSource moves
 * sourceAt_ on; it also adds that source's size to bytesOfDoneSources_, so BytesRead is the
 * finished sources plus what the open reader has read. The stop token is checked before every mail
 * and, inside MboxReader, before every chunk.
 */
#include "batch/SourceMails.h"

#include "core/Utf8Text.h"
#include "core/WholeFile.h"
#include "mail/MailIntake.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace quilla {

namespace {

std::u16string ErrnoReason(int code)
{
    // A zero errno is taken as EIO, so a reason never reads as success.
    return FromUtf8(std::generic_category().message(code != 0 ? code : EIO));
}

} // namespace

SourceMails::SourceMails(std::vector<BatchSource> sources, std::stop_token stop)
    : sources_(std::move(sources)), stop_(std::move(stop))
{
    for (const BatchSource& source : sources_) {
        bytesTotal_ += source.size;
    }
}

SourceMails::~SourceMails() = default;

std::uintmax_t SourceMails::BytesRead() const
{
    return bytesOfDoneSources_ + (mbox_ ? mbox_->BytesRead() : 0);
}

void SourceMails::EndSource()
{
    // The listed size is counted, not the bytes actually read, so progress reaches the total once
    // every source has ended.
    bytesOfDoneSources_ += sources_[sourceAt_].size;
    if (sources_[sourceAt_].held) {
        ++heldDone_;
    }
    mbox_.reset();
    mboxFile_.reset();
    ++sourceAt_;
}

void SourceMails::ReadMailFile(const BatchSource& source, BatchMail& mail)
{
    // Checked before any byte is read: a too-large mail gives a row with no bytes.
    if (source.size > kLargestMailFile) {
        mail.problem = SourceProblem::TooLarge;
        return;
    }
    if (source.held) {
        mail.bytes = source.held->bytes;
        return;
    }
    const IoStatus status = ReadFileContents(source.file, mail.bytes);
    if (!status) {
        mail.bytes.clear();
        mail.problem = SourceProblem::Unreadable;
        mail.reason = FromUtf8(status.reason);
    }
}

bool SourceMails::NextOfMbox(BatchMail& mail)
{
    const BatchSource& source = sources_[sourceAt_];
    if (!mbox_) {
        // Cleared so that the failure branch reports this open's errno; a zero there turns into
        // EIO.
        errno = 0;
        if (source.held) {
            mboxFile_ = std::make_unique<std::istringstream>(source.held->bytes, std::ios::binary);
        } else {
            mboxFile_ = std::make_unique<std::ifstream>(source.file, std::ios::binary);
        }
        // A failed open still gives one Unreadable row, and the source is ended so the next call
        // moves on.
        if (!*mboxFile_) {
            mail.problem = SourceProblem::Unreadable;
            mail.reason = ErrnoReason(errno);
            EndSource();
            return true;
        }
        mbox_ = std::make_unique<MboxReader>(*mboxFile_, stop_);
    }
    MboxMail one;
    if (mbox_->Next(one)) {
        mail.source.numberInFile = one.numberInFile;
        mail.bytes = std::move(one.bytes);
        if (one.tooLarge) {
            mail.problem = SourceProblem::TooLarge;
        }
        return true;
    }
    // The source is not ended; Next sees stopped_ and gives no more mails.
    if (mbox_->Stopped()) {
        stopped_ = true;
        return false;
    }
    if (mbox_->ReadFailed()) {
        const int code = errno;
        mail.problem = SourceProblem::Unreadable;
        mail.reason = ErrnoReason(code);
        EndSource();
        return true;
    }
    EndSource();
    // Next then continues with the next source, so an mbox holding no mails adds no row.
    return false; // no more mails in this file
}

bool SourceMails::Next(BatchMail& mail)
{
    while (!stopped_ && sourceAt_ < sources_.size()) {
        if (stop_.stop_requested()) {
            stopped_ = true;
            break;
        }
        const BatchSource& source = sources_[sourceAt_];
        // Cleared every turn, so nothing from a source that gave no mail is carried into the next
        // one.
        mail = BatchMail{};
        mail.source.file = source.file;
        if (source.held) {
            // The 1-based count of held sources ended before this one; every mail of a held mbox
            // shares it, because heldDone_ only grows in EndSource.
            mail.source.held = heldDone_ + 1;
        }
        if (source.problem != SourceProblem::None) {
            mail.problem = source.problem;
            mail.reason = source.reason;
            EndSource();
        } else if (source.kind == SourceKind::Mbox) {
            if (!NextOfMbox(mail)) {
                continue;
            }
        } else {
            ReadMailFile(source, mail);
            EndSource();
        }
        // Only returned mails take a position, so positions run 0, 1, 2 … without gaps across all
        // sources.
        mail.position = position_++;
        return true;
    }
    return false;
}

} // namespace quilla
