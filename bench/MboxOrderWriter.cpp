/*
 * Renders one OrderMail as an mbox entry in one of three encodings. Two iconv converters are
 * opened in the constructor and closed in the destructor. Convert returns each of them to its
 * initial state after every call, so the same converter serves every header word and body in turn.
 * Append writes the separator line and the header, passing names and subject through EncodedWords,
 * then the body. Any conversion failure throws std::runtime_error and leaves `out` partly written.
 */
#include "bench/MboxOrderWriter.h"

#include "bench/TransferEncodings.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace quilla::bench {

namespace {

// iconv_open signals failure by returning (iconv_t)-1 and setting errno. That is turned into an
// exception naming the target charset, so a missing charset module stops the writer at
// construction.
iconv_t OpenConverter(const char* charset)
{
    iconv_t converter = iconv_open(charset, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("no converter from UTF-8 to ") + charset + ": " +
                                 std::strerror(errno));
    }
    return converter;
}

// This is the label written into each RFC 2047 word. It is "Shift_JIS" here even though the
// converter is opened as "SHIFT_JIS". The return after the switch only serves a value outside the
// three enumerators.
std::string_view CharsetName(MailEncoding encoding)
{
    switch (encoding) {
    case MailEncoding::Iso2022Jp:
        return "ISO-2022-JP";
    case MailEncoding::Utf8QuotedPrintableAlternative:
        return "UTF-8";
    case MailEncoding::ShiftJisBase64:
        return "Shift_JIS";
    }
    return "UTF-8";
}

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead)
{
    // Only the lead byte is read, so the text must be valid UTF-8: 0x41 gives 1 and 0xE3 gives 3.
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// A body line that starts like an mbox separator is written with ">" before it.
void AppendEscapingFromLines(std::string_view body, std::string& out)
{
    // Each line is copied with its LF, and a last line without LF is copied as it is. Only a line
    // that starts exactly with "From " gets the ">"; lines already starting ">From " are left as
    // they are.
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        end = end == std::string_view::npos ? body.size() : end + 1;
        if (body.substr(start, 5) == "From ") {
            out += '>';
        }
        out += body.substr(start, end - start);
        start = end;
    }
}

std::string HtmlOf(std::string_view text)
{
    // The whole body becomes one paragraph. Each LF becomes <br> followed by LF, so the HTML keeps
    // the text's line breaks.
    std::string html = "<html><head><meta charset=\"UTF-8\"></head><body>\n<p>";
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '\n':
            html += "<br>\n";
            break;
        default:
            html += c;
        }
    }
    html += "</p>\n</body></html>\n";
    return html;
}

} // namespace

MboxOrderWriter::MboxOrderWriter()
    : toIso2022Jp_(OpenConverter("ISO-2022-JP")), toShiftJis_(OpenConverter("SHIFT_JIS"))
{
}

MboxOrderWriter::~MboxOrderWriter()
{
    iconv_close(toIso2022Jp_);
    iconv_close(toShiftJis_);
}

std::string MboxOrderWriter::Convert(iconv_t converter, std::string_view utf8)
{
    // The buffer is twice the input plus 16 bytes, since three-byte UTF-8 kana and kanji become
    // two bytes plus the escapes for switching sets. Output that does not fit makes iconv fail,
    // which throws like an unconvertible character does.
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data()); // iconv's signature; it does not write the input
    std::size_t inLeft = utf8.size();
    char* next = out.data();
    std::size_t outLeft = out.size();
    // The second call, with no input, writes what returns the converter to its initial state (for
    // ISO-2022-JP, the escape back to ASCII). Without it, the text could end in the kanji set and
    // the next use of the shared converter would start there.
    if (iconv(converter, &in, &inLeft, &next, &outLeft) == static_cast<std::size_t>(-1) ||
        iconv(converter, nullptr, nullptr, &next, &outLeft) == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("cannot convert \"" + std::string(utf8) + "\": " + std::strerror(errno));
    }
    out.resize(out.size() - outLeft);
    return out;
}

// Splits the text after every tenth UTF-8 character and converts each piece on its own, so each
// ISO-2022-JP word is flushed back to ASCII. kShopName, at 13 characters, gives two words of 10
// and 3. Words are joined by LF and a space, which folds the header; empty text gives an empty
// string.
std::string MboxOrderWriter::EncodedWords(MailEncoding encoding, std::string_view utf8) const
{
    // Ten characters a word keeps each word within the 75 that RFC 2047 allows,
    // and every ISO-2022-JP word ends in ASCII as it must.
    constexpr std::size_t kCharactersPerWord = 10;
    std::string words;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t end = at;
        for (std::size_t count = 0; count < kCharactersPerWord && end < utf8.size(); ++count) {
            end += SequenceLength(static_cast<unsigned char>(utf8[end]));
        }
        const std::string_view piece = utf8.substr(at, end - at);
        std::string bytes;
        switch (encoding) {
        case MailEncoding::Iso2022Jp:
            bytes = Convert(toIso2022Jp_, piece);
            break;
        case MailEncoding::ShiftJisBase64:
            bytes = Convert(toShiftJis_, piece);
            break;
        case MailEncoding::Utf8QuotedPrintableAlternative:
            bytes = piece;
            break;
        }
        if (!words.empty()) {
            words += "\n ";
        }
        words += "=?";
        words += CharsetName(encoding);
        words += "?B?";
        words += Base64(bytes);
        words += "?=";
        at = end;
    }
    return words;
}

void MboxOrderWriter::Append(const OrderMail& mail, MailEncoding encoding, std::string& out)
{
    const std::string& customerAddress = mail.values[SlotOf(Field::MailAddress)];
    const std::string& customerName = mail.values[SlotOf(Field::Name1)];
    out += "From ";
    out += kShopAddress;
    out += ' ';
    out += mail.fromLineDate;
    out += '\n';
    out += "Return-Path: <";
    out += kShopAddress;
    out += ">\nReceived: from mail.midorido.example.jp (mail.midorido.example.jp [192.0.2.25])\n"
           "\tby mx.example.jp with ESMTPS id 4VZk2x1Hq9z1; ";
    out += mail.dateHeader;
    out += "\nFrom: ";
    out += EncodedWords(encoding, kShopName);
    out += " <";
    out += kShopAddress;
    out += ">\nTo: ";
    // The honorific is added before encoding, so it lands inside the encoded words.
    out += EncodedWords(encoding, customerName + " 様");
    out += " <";
    out += customerAddress;
    out += ">\nSubject: ";
    out += EncodedWords(encoding, OrderSubject(mail));
    out += "\nDate: ";
    out += mail.dateHeader;
    out += "\nMessage-ID: <";
    out += mail.messageId;
    out += ">\nMIME-Version: 1.0\nX-Mailer: midorido-shop 3.2\n";

    const std::string body = OrderBody(mail);
    switch (encoding) {
    case MailEncoding::Iso2022Jp:
        out += "Content-Type: text/plain; charset=ISO-2022-JP\nContent-Transfer-Encoding: 7bit\n\n";
        AppendEscapingFromLines(Convert(toIso2022Jp_, body), out);
        break;
    case MailEncoding::ShiftJisBase64:
        out += "Content-Type: text/plain; charset=Shift_JIS\nContent-Transfer-Encoding: base64\n\n";
        // Base64 lines need no From-line escaping, because the base64 alphabet has no space and no
        // line can begin with "From ".
        out += Base64Lines(Convert(toShiftJis_, body));
        break;
    case MailEncoding::Utf8QuotedPrintableAlternative: {
        // The message ID gives each mail its own boundary.
        const std::string boundary = "=_alt_" + mail.messageId;
        out += "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\n\n";
        out += "--" + boundary + "\n";
        out += "Content-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: quoted-printable\n\n";
        AppendEscapingFromLines(QuotedPrintable(body), out);
        out += "\n--" + boundary + "\n";
        out += "Content-Type: text/html; charset=UTF-8\nContent-Transfer-Encoding: quoted-printable\n\n";
        AppendEscapingFromLines(QuotedPrintable(HtmlOf(body)), out);
        out += "\n--" + boundary + "--\n";
        break;
    }
    }
    out += '\n';
}

} // namespace quilla::bench
