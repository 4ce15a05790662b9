// Mail reading on arbitrary bytes: the message structure, the character set
// a body is taken to be in, and its decoding. The first byte chooses what the
// rest is:
//  - 0: a mail file. Its text parts are found and decoded; no part is longer
//    than the mail (transfer encodings only shrink), and no decoded text has
//    more than two code units for each of its bytes.
//  - 1: JIS X 0208 codes, two bytes each, folded into the code range. They
//    are written as ISO-2022-JP (with ASCII between runs), as EUC-JP and as
//    Shift_JIS; where code page 932 decodes every one of them, both Japanese
//    mail sets must give exactly what the code page gives.
//  - anything else: bytes decoded in every set, as every set is guessed; in
//    Shift_JIS and ISO-2022-JP, for every carrier, no character of code page
//    932's user-defined area is left (a pictograph is an emoji or "〓"). A
//    Korean or Chinese set is guessed only where it is the label.

#include "fuzz/FuzzCheck.h"
#include "mail/MailCharsets.h"
#include "mail/MailMessage.h"
#include "mail/SystemMailDecoders.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const quilla::MailDecoders& decoders = quilla::SystemMailDecoders();

constexpr std::array<quilla::MailCharset, 8> kCharsets{quilla::MailCharset::Utf8,
                                                       quilla::MailCharset::Iso2022Jp,
                                                       quilla::MailCharset::ShiftJis,
                                                       quilla::MailCharset::EucJp,
                                                       quilla::MailCharset::Latin1,
                                                       quilla::MailCharset::Korean,
                                                       quilla::MailCharset::SimplifiedChinese,
                                                       quilla::MailCharset::TraditionalChinese};

bool IsKoreanOrChinese(quilla::MailCharset charset)
{
    return charset == quilla::MailCharset::Korean || charset == quilla::MailCharset::SimplifiedChinese ||
           charset == quilla::MailCharset::TraditionalChinese;
}

constexpr std::array<quilla::PhoneCarrier, 4> kCarriers{
    quilla::PhoneCarrier::Unknown, quilla::PhoneCarrier::Docomo, quilla::PhoneCarrier::Kddi,
    quilla::PhoneCarrier::SoftBank};

void CheckDecoded(std::string_view bytes, quilla::MailCharset charset)
{
    QUILLA_FUZZ_CHECK(quilla::DecodeMailText(bytes, charset, decoders).size() <= 2 * bytes.size());
}

// Code page 932 reads its user-defined area (F040 to F9FC) as U+E000 to U+E757.
void CheckNoUserDefinedCharacters(std::string_view bytes)
{
    for (const quilla::PhoneCarrier carrier : kCarriers) {
        for (const quilla::MailCharset charset :
             {quilla::MailCharset::ShiftJis, quilla::MailCharset::Iso2022Jp}) {
            const std::u16string text = quilla::DecodeMailText(bytes, charset, decoders, carrier);
            QUILLA_FUZZ_CHECK(text.size() <= 2 * bytes.size());
            for (const char16_t unit : text) {
                QUILLA_FUZZ_CHECK(unit < 0xE000 || unit > 0xE757);
            }
        }
    }
}

void CheckMail(std::string_view mail)
{
    const quilla::MessageBodies bodies = quilla::ReadMessageBodies(mail);
    QUILLA_FUZZ_CHECK(bodies.parts.empty() || bodies.messages >= 1);
    for (const quilla::BodyPart& part : bodies.parts) {
        QUILLA_FUZZ_CHECK(part.bytes.size() <= mail.size());
        CheckDecoded(part.bytes, quilla::CharsetOfBytes(part.bytes, quilla::CharsetNamed(part.charset)));
    }
}

void CheckJisCodes(std::string_view codes)
{
    std::string iso;
    std::string euc;
    std::string sjis;
    for (std::size_t at = 0; at + 1 < codes.size(); at += 2) {
        const unsigned row = 0x21 + static_cast<unsigned char>(codes[at]) % 94;
        const unsigned cell = 0x21 + static_cast<unsigned char>(codes[at + 1]) % 94;
        if (at % 8 == 0) {
            iso += "\x1B(Bx\x1B$B"; // runs of kanji between ASCII
        }
        iso.push_back(static_cast<char>(row));
        iso.push_back(static_cast<char>(cell));
        euc.push_back(static_cast<char>(row + 0x80));
        euc.push_back(static_cast<char>(cell + 0x80));
        sjis.push_back(static_cast<char>(((row + 1) >> 1) + (row <= 0x5E ? 0x70 : 0xB0)));
        sjis.push_back(static_cast<char>(cell + ((row & 1) != 0 ? (cell >= 0x60 ? 0x20 : 0x1F) : 0x7E)));
    }
    iso += "\x1B(B";
    // Every code is one character of the code page, or the code page has none for some.
    const std::u16string fromCodePage = decoders.japanese.Codec().Decode(sjis);
    if (fromCodePage.find(u'\uFFFD') != std::u16string::npos) {
        return;
    }
    std::u16string withAscii;
    for (std::size_t code = 0; code < fromCodePage.size(); ++code) {
        if (code % 4 == 0) {
            withAscii.push_back(u'x');
        }
        withAscii.push_back(fromCodePage[code]);
    }
    QUILLA_FUZZ_CHECK(quilla::DecodeMailText(iso, quilla::MailCharset::Iso2022Jp, decoders) == withAscii);
    QUILLA_FUZZ_CHECK(quilla::DecodeMailText(euc, quilla::MailCharset::EucJp, decoders) == fromCodePage);
}

void CheckBytes(std::string_view bytes)
{
    for (const quilla::MailCharset charset : kCharsets) {
        CheckDecoded(bytes, charset);
        const quilla::MailCharset guessed = quilla::CharsetOfBytes(bytes, charset);
        QUILLA_FUZZ_CHECK(!IsKoreanOrChinese(guessed) || guessed == charset);
        CheckDecoded(bytes, guessed);
    }
    const quilla::MailCharset unlabelled = quilla::CharsetOfBytes(bytes, std::nullopt);
    QUILLA_FUZZ_CHECK(!IsKoreanOrChinese(unlabelled));
    CheckDecoded(bytes, unlabelled);
    CheckNoUserDefinedCharacters(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0]) {
    case 0:
        CheckMail(rest);
        break;
    case 1:
        CheckJisCodes(rest);
        break;
    default:
        CheckBytes(rest);
        break;
    }
    return 0;
}
