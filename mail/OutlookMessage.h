#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quilla {

enum class OutlookProblem
{
    None,
    Damaged,     // a compound file libgsf cannot read: truncated, sectors that point nowhere
    NotAMessage, // a compound file without a message's properties: a Word or Excel document
    NoReader,    // libgsf cannot be loaded on this system
};

// What an Outlook message (.msg, an OLE2 compound file laid out as Microsoft's
// MS-OXMSG publishes it) holds for a person: its body and the fields shown
// beside it. Strings are decoded: the Unicode properties as they are, the
// 8-bit ones in the message's code page (PR_MESSAGE_CODEPAGE,
// PR_INTERNET_CPID).
struct OutlookMessage
{
    OutlookProblem problem = OutlookProblem::None;
    // The plain body (PR_BODY), else the HTML body (PR_HTML), else the text of
    // the compressed RTF body (PR_RTF_COMPRESSED). Empty where it has none.
    std::u16string body;
    bool html = false; // `body` is an HTML page: the HTML body, or HTML Outlook wrapped in RTF
    std::u16string subject;
    std::u16string senderName;
    std::u16string senderAddress;         // an Internet address; empty for an Exchange one alone
    std::optional<std::int64_t> unixTime; // sent (PR_CLIENT_SUBMIT_TIME), else delivered
    std::string messageId;                // without its angle brackets
};

// Reads the bytes of a .msg file through libgsf (GsfLibrary.h), loaded at
// the first call. Never fails: damaged or foreign bytes give a problem.
OutlookMessage ReadOutlookMessage(std::string_view bytes);

} // namespace quilla
