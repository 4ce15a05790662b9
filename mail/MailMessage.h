#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// A body part a person reads, with its transfer encoding undone but its bytes
// still in the character set it declares.
struct BodyPart
{
    std::string bytes;
    std::string charset; // as the part declares it; empty when it does not
    bool html = false;
    std::string from; // the From field of the message the part belongs to
};

// The header fields a person looks at beside the text, as the message
// writes them: raw values (folded, RFC 2047 words and 8-bit bytes as sent;
// HeaderText.h reads them), the date as GMime reads it, the Message-ID
// without its angle brackets.
struct RawHeaders
{
    std::string from;
    std::string subject;
    std::string date;
    std::optional<std::int64_t> unixTime; // the date, where it is one
    std::string messageId;
};

struct MessageBodies
{
    // The message's own text, then the text of each mail forwarded inside it
    // (message/rfc822 parts), in order. Empty when the message has no text part.
    std::vector<BodyPart> parts;
    // How many messages the input held: an mbox file may hold several, counted
    // by the batch's separator lines (core/MboxSeparator.h); only the first
    // is read.
    std::size_t messages = 0;
    RawHeaders headers; // of the message read (the first of an mbox file)
    // The message read is encrypted as a whole (PGP/MIME's multipart/encrypted,
    // S/MIME's enveloped application/pkcs7-mime): no key, so no text part.
    bool encrypted = false;
};

// Reads a message in RFC 822 / MIME form, or the first message of an mbox
// file (which starts with a "From " line). Of each message it takes the first
// text/plain part that is no attachment, else the first text/html part;
// attachments are skipped. Never fails: a broken message gives what could be
// read, and a system without GMime (GMimeLibrary.h) reads no message at all.
MessageBodies ReadMessageBodies(std::string_view bytes);

} // namespace quilla
