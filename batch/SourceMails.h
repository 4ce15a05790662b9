#pragma once

#include "batch/BatchMail.h"
#include "batch/MailSources.h"
#include "batch/MboxReader.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <stop_token>
#include <vector>

namespace quilla {

// The mails of a batch's sources, one at a time and in order, numbered by
// their position in the batch: a mail file's bytes, each mail of an mbox file
// (read in chunks, never held whole), a held mail's bytes (numbered among the
// held ones, MailSource::held), and for a source that gives no bytes one mail
// with its problem, so that every source has its rows:
// - a listing's problem (a FIFO, a folder that cannot be opened) as it is;
// - a file that cannot be opened or read: SourceProblem::Unreadable with the
//   system's reason (an mbox file that fails half-way: its mails so far, and
//   one more with the problem);
// - a mail file, or a mail inside an mbox file, beyond the largest mail
//   Quilla reads (kLargestMailFile): SourceProblem::TooLarge, its bytes
//   never held.
// A stop ends the mails within one chunk of an mbox file.
class SourceMails
{
public:
    explicit SourceMails(std::vector<BatchSource> sources, std::stop_token stop = {});
    ~SourceMails();

    // The next mail; false when all are given, or on a stop.
    bool Next(BatchMail& mail);

    bool Stopped() const { return stopped_; }
    // Bytes of the sources read so far, and of all of them.
    std::uintmax_t BytesRead() const;
    std::uintmax_t BytesTotal() const { return bytesTotal_; }

private:
    bool NextOfMbox(BatchMail& mail);
    void ReadMailFile(const BatchSource& source, BatchMail& mail);
    void EndSource();

    std::vector<BatchSource> sources_;
    std::stop_token stop_;
    std::size_t sourceAt_ = 0;
    std::size_t position_ = 0;
    std::size_t heldDone_ = 0; // held mails' sources ended
    std::uintmax_t bytesOfDoneSources_ = 0;
    std::uintmax_t bytesTotal_ = 0;
    bool stopped_ = false;
    std::unique_ptr<std::istream> mboxFile_;
    std::unique_ptr<MboxReader> mbox_;
};

} // namespace quilla
