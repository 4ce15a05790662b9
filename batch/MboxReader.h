#pragma once

#include "mail/MailIntake.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <stop_token>
#include <string>
#include <string_view>

namespace quilla {

// One mail of an mbox file, as MboxReader gives it.
struct MboxMail
{
    std::string bytes;            // without its separator line, ">From " quoting undone
    std::size_t numberInFile = 0; // 1-based
    bool tooLarge = false;        // beyond the largest mail read: `bytes` stay empty
};

// Splits an mbox file into its mails while reading it in chunks, so that a
// file of any size takes the memory of one chunk and of the mail at hand.
//
// - A mail starts after a separator line (MboxSeparator.h) at the start of
//   the file or after an empty line. A "From " line that does not look like
//   a separator stays in the body.
// - Inside a mail, ">From ", ">>From " ... lose one ">" (mboxrd quoting); the
//   empty line a writer puts before the next separator is not the mail's.
// - Text before the first separator (a file that is not an mbox at all) is a
//   mail of its own; an empty file, or one of empty lines, holds no mail.
// - The last mail ends where the file does, also in the middle of a line (a
//   file cut short): what is there is given. A separator with nothing after
//   it gives an empty mail, so that every separator has its mail.
// - LF and CR LF line ends alike; the mail's bytes keep the file's.
// - A mail beyond `largestMail` is counted but not kept (`tooLarge`).
//
// The stop token is looked at before each chunk is read: a stop ends the
// reading within one chunk, also in the middle of a mail of many megabytes.
class MboxReader
{
public:
    explicit MboxReader(std::istream& in, std::stop_token stop = {},
                        std::uintmax_t largestMail = kLargestMailFile);

    // The next mail; false at the end of the file, when stopped, or when
    // reading failed (then the mail being read is not given).
    bool Next(MboxMail& mail);

    bool Stopped() const { return stopped_; }
    bool ReadFailed() const { return readFailed_; }
    std::uintmax_t BytesRead() const { return bytesRead_; }

private:
    // A piece of the file: a whole line, or, for a line too long to be a
    // separator, its first part and then the rest, chunk by chunk.
    struct Piece
    {
        std::string_view bytes;
        bool startsLine = false;
        bool endsLine = false;
    };

    bool NextPiece(Piece& piece);
    bool Refill();
    void Append(const Piece& piece);
    void StartMail();
    void FinishMail(MboxMail& mail);

    std::istream& in_;
    std::stop_token stop_;
    std::uintmax_t largestMail_;
    std::string buffer_;
    std::size_t at_ = 0;
    bool atLineStart_ = true;
    bool endOfFile_ = false;
    bool stopped_ = false;
    bool readFailed_ = false;
    bool finished_ = false;
    std::uintmax_t bytesRead_ = 0;

    bool previousLineEmpty_ = true; // the start of the file counts as after an empty line
    bool mailOpen_ = false;
    std::size_t mailsStarted_ = 0;
    MboxMail current_;
};

} // namespace quilla
