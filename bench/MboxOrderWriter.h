#pragma once

#include "bench/OrderMail.h"

#include <iconv.h>
#include <string>
#include <string_view>

namespace quilla::bench {

// The three ways Japanese order mails arrive, which the generated mbox mixes.
enum class MailEncoding
{
    Iso2022Jp,                      // text/plain; charset=ISO-2022-JP, 7bit
    Utf8QuotedPrintableAlternative, // multipart/alternative of text/plain and text/html, UTF-8
                                    // quoted-printable
    ShiftJisBase64,                 // text/plain; charset=Shift_JIS, base64
};

// Writes order mails as mbox entries: the "From " separator line, the header
// (subject and names as RFC 2047 words in the mail's character set), the body
// in the mail's encoding, and the blank line that ends an entry.
class MboxOrderWriter
{
public:
    MboxOrderWriter();
    ~MboxOrderWriter();
    MboxOrderWriter(const MboxOrderWriter&) = delete;
    MboxOrderWriter& operator=(const MboxOrderWriter&) = delete;

    void Append(const OrderMail& mail, MailEncoding encoding, std::string& out);

private:
    // `utf8` in the character set of `converter`, which ends in its initial state.
    static std::string Convert(iconv_t converter, std::string_view utf8);
    std::string EncodedWords(MailEncoding encoding, std::string_view utf8) const;

    iconv_t toIso2022Jp_;
    iconv_t toShiftJis_;
};

} // namespace quilla::bench
