#pragma once

#include "core/AnsiCodec.h"
#include "mail/Pictographs.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The character sets Japanese order and inquiry mails arrive in, and the
// Korean and Chinese ones that customers and servers abroad write.
enum class MailCharset
{
    Utf8,               // also US-ASCII
    Iso2022Jp,          // with the Windows extensions (code pages 50220, 50221, 50222)
    ShiftJis,           // read as code page 932
    EucJp,              // read as Windows reads it: JIS X 0208 with the NEC rows, and half-width kana
    Latin1,             // ISO-8859-1 read as windows-1252, as mail programs read it
    Korean,             // EUC-KR, ks_c_5601-1987: read as code page 949, their superset
    SimplifiedChinese,  // GB2312, GBK: read as code page 936
    TraditionalChinese, // Big5: read as code page 950
};

// The character set a MIME charset name stands for (case is ignored), or
// nothing for a name the program does not know.
std::optional<MailCharset> CharsetNamed(std::string_view name);

// The character set a Windows code page number stands for (Outlook messages
// and RTF name theirs so: 932, 50220, 65001, ...), or nothing for one the
// program does not know.
std::optional<MailCharset> CharsetOfCodePage(unsigned codePage);

// What the bytes really are. Mails often declare a character set their bytes
// are not in (an "iso-2022-jp" body in UTF-8 or Shift_JIS, a "utf-8" body in
// Shift_JIS, no charset at all): the declaration is taken when the bytes fit
// it, otherwise the bytes decide; bytes that are not UTF-8 in a part labelled
// UTF-8 or not labelled are Western 8-bit text where they have no kana or
// full-width signs and only a few eight-bit bytes. A Korean or Chinese label
// is taken unless the bytes are UTF-8 or Japanese by their kana (a Japanese
// mail returned by a server that labels everything gb2312); bytes are never
// taken for Korean or Chinese without a label. Linear in the size; never
// fails.
MailCharset CharsetOfBytes(std::string_view bytes, std::optional<MailCharset> declared);

// What code page 932 makes of every JIS X 0208 code and every half-width
// kana, asked of the system's codec once. ISO-2022-JP and EUC-JP carry JIS
// codes, which map onto Shift_JIS bytes arithmetically: decoding them through
// this table reads a mail exactly as the system reads its files, the Windows
// extension characters (①, ㈱, ㍻, 髙, ～) included, on every system.
class Cp932Table
{
public:
    explicit Cp932Table(const AnsiCodec& cp932);

    // The character of JIS X 0208 row and cell bytes (0x21 to 0x7E each),
    // U+FFFD where code page 932 has none.
    char16_t Jis(unsigned char row, unsigned char cell) const;
    // The half-width kana of Shift_JIS byte 0xA1 to 0xDF.
    char16_t Kana(unsigned char byte) const;
    const AnsiCodec& Codec() const { return cp932_; }

private:
    const AnsiCodec& cp932_;
    std::vector<char16_t> jis_;
    std::vector<char16_t> kana_;
};

// What a mail's text is decoded with: the table of code page 932 for the
// Japanese sets, and the system's own converters for the Korean and Chinese
// ones (code pages 949, 936 and 950), so that each reads them as its own
// programs do.
struct MailDecoders
{
    const Cp932Table& japanese;
    const AnsiCodec& korean;
    const AnsiCodec& simplifiedChinese;
    const AnsiCodec& traditionalChinese;
};

// The text of `bytes` in `charset`. Every byte sequence that does not decode
// becomes one U+FFFD and decoding goes on; line ends are left as they are.
// The mobile carriers' pictographs in Shift_JIS and ISO-2022-JP become the
// emoji they stand for, or "〓" (Pictographs.h), never U+FFFD or a kanji:
// `sender` is the carrier whose phone sent the mail, where its From address
// says so. At most two code units for each byte (a flag pictograph is two
// characters beyond the basic plane). Linear in the size; never fails.
std::u16string DecodeMailText(std::string_view bytes, MailCharset charset, const MailDecoders& decoders,
                              PhoneCarrier sender = PhoneCarrier::Unknown);

} // namespace quilla
