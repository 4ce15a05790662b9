#include "batch/MboxReader.h"

#include "core/MboxSeparator.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quilla {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

// Separator lines (with their line end) and quoted "From " lines are no
// longer; a longer line is passed on in pieces and never held whole.
constexpr std::size_t kLongestLineLookedAt = kLongestSeparatorLine + 2;

bool IsEmptyLine(std::string_view line)
{
    return line == "\n" || line == "\r\n";
}

// ">From " ... ">>>From ": mboxrd's quoting of a body line.
bool IsQuotedFrom(std::string_view line)
{
    const std::size_t marks = line.find_first_not_of('>');
    return marks != 0 && marks != std::string_view::npos && line.substr(marks, 5) == "From ";
}

} // namespace

MboxReader::MboxReader(std::istream& in, std::stop_token stop, std::uintmax_t largestMail)
    : in_(in), stop_(std::move(stop)), largestMail_(largestMail)
{
}

bool MboxReader::Refill()
{
    if (endOfFile_) {
        return false;
    }
    if (stop_.stop_requested()) {
        stopped_ = true;
        return false;
    }
    buffer_.erase(0, at_);
    at_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kChunk);
    in_.read(buffer_.data() + kept, static_cast<std::streamsize>(kChunk));
    const auto got = static_cast<std::size_t>(in_.gcount());
    buffer_.resize(kept + got);
    bytesRead_ += got;
    if (got < kChunk) {
        endOfFile_ = true;
        readFailed_ = in_.bad();
    }
    return got > 0;
}

bool MboxReader::NextPiece(Piece& piece)
{
    for (;;) {
        const std::size_t available = buffer_.size() - at_;
        const char* start = buffer_.data() + at_;
        const std::size_t looked = atLineStart_ ? std::min(available, kLongestLineLookedAt) : available;
        const void* newline = std::memchr(start, '\n', looked);
        if (newline != nullptr) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - start) + 1;
            piece = {std::string_view(start, length), atLineStart_, true};
            at_ += length;
            atLineStart_ = true;
            return true;
        }
        // A line start too long to be looked at, or a long line's next part
        // without its end yet: passed on as it is.
        const bool longLine = atLineStart_ ? available >= kLongestLineLookedAt : available > 0;
        // The file's last line without a line end counts as a line.
        const bool lastLine = endOfFile_ && available > 0;
        if (longLine || lastLine) {
            piece = {std::string_view(start, looked), atLineStart_, lastLine && looked == available};
            at_ += looked;
            atLineStart_ = piece.endsLine;
            return true;
        }
        if (!Refill() && (stopped_ || buffer_.size() == at_)) {
            return false;
        }
    }
}

void MboxReader::StartMail()
{
    mailOpen_ = true;
    current_ = MboxMail{};
    current_.numberInFile = ++mailsStarted_;
}

void MboxReader::Append(const Piece& piece)
{
    std::string_view bytes = piece.bytes;
    if (piece.startsLine && IsQuotedFrom(bytes)) {
        bytes.remove_prefix(1);
    }
    if (current_.tooLarge) {
        return;
    }
    if (current_.bytes.size() + bytes.size() > largestMail_) {
        current_.tooLarge = true;
        std::string().swap(current_.bytes);
        return;
    }
    current_.bytes.append(bytes);
}

void MboxReader::FinishMail(MboxMail& mail)
{
    // The empty line the writer put before the next separator (or at the end).
    std::string& bytes = current_.bytes;
    const std::string_view text = bytes;
    if (text.size() >= 4 && text.substr(text.size() - 4) == "\r\n\r\n") {
        bytes.resize(bytes.size() - 2);
    } else if (text.size() >= 2 && text.substr(text.size() - 2) == "\n\n") {
        bytes.resize(bytes.size() - 1);
    }
    mail = std::move(current_);
    current_ = MboxMail{};
    mailOpen_ = false;
}

bool MboxReader::Next(MboxMail& mail)
{
    if (finished_) {
        return false;
    }
    Piece piece;
    while (NextPiece(piece)) {
        const bool wholeLine = piece.startsLine && piece.endsLine;
        if (wholeLine && previousLineEmpty_ && IsMboxSeparatorLine(piece.bytes)) {
            const bool hadMail = mailOpen_;
            if (hadMail) {
                FinishMail(mail);
            }
            StartMail();
            previousLineEmpty_ = false;
            if (hadMail) {
                return true;
            }
            continue;
        }
        const bool emptyLine = wholeLine && IsEmptyLine(piece.bytes);
        if (!mailOpen_ && emptyLine) {
            continue; // empty lines before anything else
        }
        if (!mailOpen_) {
            StartMail();
        }
        Append(piece);
        previousLineEmpty_ = emptyLine;
    }
    if (stopped_ || readFailed_) {
        finished_ = true;
        return false;
    }
    finished_ = true;
    if (mailOpen_) {
        FinishMail(mail);
        return true;
    }
    return false;
}

} // namespace quilla
