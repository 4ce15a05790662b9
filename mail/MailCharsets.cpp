#include "mail/MailCharsets.h"

#include "core/Utf8Text.h"
#include "mail/Pictographs.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quilla {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;
constexpr unsigned char kSingleShift2 = 0x8E; // EUC-JP: a half-width kana follows
constexpr unsigned char kSingleShift3 = 0x8F; // EUC-JP: a JIS X 0212 code follows
constexpr unsigned kJisFirst = 0x21;
constexpr unsigned kJisLast = 0x7E;
constexpr unsigned kJisCount = kJisLast - kJisFirst + 1;
constexpr unsigned kKanaFirst = 0xA1;
constexpr unsigned kKanaLast = 0xDF;

unsigned char ByteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

bool IsJisByte(unsigned byte)
{
    return byte >= kJisFirst && byte <= kJisLast;
}

bool IsEucByte(unsigned byte)
{
    return byte >= 0xA1 && byte <= 0xFE;
}

bool IsKanaByte(unsigned byte)
{
    return byte >= kKanaFirst && byte <= kKanaLast;
}

// The Shift_JIS bytes of a JIS X 0208 code.
std::array<char, 2> ShiftJisOf(unsigned row, unsigned cell)
{
    const unsigned lead = ((row + 1) >> 1) + (row <= 0x5E ? 0x70 : 0xB0);
    const unsigned trail = cell + ((row & 1) != 0 ? (cell >= 0x60 ? 0x20 : 0x1F) : 0x7E);
    return {static_cast<char>(lead), static_cast<char>(trail)};
}

// The Shift_JIS code of a JIS X 0208 code, lead and trail byte as one number.
unsigned ShiftJisCodeOf(unsigned row, unsigned cell)
{
    const std::array<char, 2> bytes = ShiftJisOf(row, cell);
    return (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
}

// One character of code page 932, or U+FFFD when the bytes give anything else.
char16_t DecodeOne(const AnsiCodec& cp932, std::string_view bytes)
{
    const std::u16string text = cp932.Decode(bytes);
    return text.size() == 1 ? text.front() : kReplacement;
}

// Whether the bytes are well-formed code page 932: single bytes and lead bytes
// each followed by a trail byte, whatever the code page assigns to them.
bool IsShiftJis(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const unsigned byte = ByteAt(bytes, at);
        if (byte < 0x80 || IsKanaByte(byte)) {
            continue;
        }
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        if (!lead || at + 1 >= bytes.size()) {
            return false;
        }
        const unsigned trail = ByteAt(bytes, ++at);
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC) {
            return false;
        }
    }
    return true;
}

bool IsShiftJisLead(unsigned byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsShiftJisTrail(unsigned byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// Whether code page 932 reads a lead and a trail byte as one character, as
// its converters do: where it does not, they give U+FFFD for the lead byte
// alone and read the trail byte afresh. The user-defined area (leads F0 to
// F9) is all assigned, and the IBM kanji run from FA40 to FC4B.
bool IsCodePageCode(unsigned lead, unsigned trail, const Cp932Table& table)
{
    if (lead >= 0xF0) {
        return lead <= 0xFB || trail <= 0x4B;
    }
    const unsigned base = lead - (lead >= 0xE0 ? 0xB0 : 0x70);
    const bool evenRow = trail >= 0x9F;
    const unsigned row = base * 2 - (evenRow ? 0 : 1);
    const unsigned cell = evenRow ? trail - 0x7E : trail - (trail >= 0x80 ? 0x20 : 0x1F);
    return table.Jis(static_cast<unsigned char>(row), static_cast<unsigned char>(cell)) != kReplacement;
}

// Calls `visit(at, code)` for each two-byte code of Shift_JIS text, at its
// offset, with its lead and trail byte as one number: the characters of code
// page 932 and au's mail codes EB and EC, which it leaves unassigned.
template <typename Visit>
void ForEachShiftJisCode(std::string_view bytes, const Cp932Table& table, Visit visit)
{
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
        const unsigned lead = ByteAt(bytes, at);
        const unsigned trail = ByteAt(bytes, at + 1);
        if (IsShiftJisLead(lead) && IsShiftJisTrail(trail) &&
            (lead == 0xEB || lead == 0xEC || IsCodePageCode(lead, trail, table))) {
            visit(at, (lead << 8) | trail);
            ++at;
        }
    }
}

// Shift_JIS as code page 932 reads it, but for the carriers' pictographs
// (Pictographs.h). Which carrier wrote the text: its sender's, else the
// first code only one carrier uses says so.
std::u16string DecodeShiftJis(std::string_view bytes, const Cp932Table& table, PhoneCarrier sender)
{
    constexpr unsigned kFirstPictographLead = 0xEB;
    bool pictographLeads = false;
    PhoneCarrier carrier = sender;
    ForEachShiftJisCode(bytes, table, [&](std::size_t, unsigned code) {
        pictographLeads = pictographLeads || code >> 8 >= kFirstPictographLead;
        if (carrier == PhoneCarrier::Unknown) {
            carrier = CarrierOfCode(code);
        }
    });
    if (!pictographLeads) {
        return table.Codec().Decode(bytes);
    }
    // The text between pictographs goes to the code page a run at a time.
    std::u16string text;
    text.reserve(bytes.size());
    std::size_t run = 0;
    ForEachShiftJisCode(bytes, table, [&](std::size_t at, unsigned code) {
        const std::u16string_view pictograph = Pictograph(carrier, code);
        if (!pictograph.empty()) {
            text += table.Codec().Decode(bytes.substr(run, at - run));
            text += pictograph;
            run = at + 2;
        }
    });
    text += table.Codec().Decode(bytes.substr(run));
    return text;
}

bool IsEucJp(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const unsigned byte = ByteAt(bytes, at);
        if (byte < 0x80) {
            continue;
        }
        if (byte == kSingleShift2) {
            if (at + 1 >= bytes.size() || !IsKanaByte(ByteAt(bytes, at + 1))) {
                return false;
            }
            at += 1;
        } else if (byte == kSingleShift3) {
            if (at + 2 >= bytes.size() || !IsEucByte(ByteAt(bytes, at + 1)) ||
                !IsEucByte(ByteAt(bytes, at + 2))) {
                return false;
            }
            at += 2;
        } else if (IsEucByte(byte) && at + 1 < bytes.size() && IsEucByte(ByteAt(bytes, at + 1))) {
            at += 1;
        } else {
            return false;
        }
    }
    return true;
}

bool HasEightBitBytes(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) != 0; });
}

// ISO-2022-JP announces its two-byte text and its kana by escape sequences.
bool HasJisEscapes(std::string_view bytes)
{
    for (const std::string_view escape : {"\x1B$B", "\x1B$@", "\x1B(I", "\x1B$(D"}) {
        if (bytes.find(escape) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Windows-1252's letters and signs at 0x80 to 0x9F, where ISO-8859-1 has
// control characters that no mail means (the WHATWG Encoding Standard's
// table); its five unassigned bytes stay the control characters.
constexpr std::array<char16_t, 32> kWindows1252High{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

std::u16string DecodeWindows1252(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    std::transform(bytes.begin(), bytes.end(), text.begin(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : static_cast<char16_t>(byte);
    });
    return text;
}

// Japanese text has kana and full-width signs, which Western text never
// has: hiragana, katakana or the signs' row in Shift_JIS or EUC-JP.
bool HasJapaneseSigns(std::string_view bytes)
{
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
        const unsigned lead = ByteAt(bytes, at);
        const unsigned trail = ByteAt(bytes, at + 1);
        const bool shiftJis = (lead == 0x81 && trail >= 0x40 && trail <= 0xAC) ||
                              (lead == 0x82 && trail >= 0x9F && trail <= 0xF1) ||
                              (lead == 0x83 && trail >= 0x40 && trail <= 0x96);
        const bool eucJp = (lead == 0xA1 || lead == 0xA4 || lead == 0xA5) && IsEucByte(trail);
        if (shiftJis || eucJp) {
            return true;
        }
    }
    return false;
}

// Western 8-bit text (Latin-1, windows-1252): no Japanese signs, and a
// letter with an accent here and there rather than mostly two-byte text.
bool LooksWestern(std::string_view bytes)
{
    const auto eightBit = std::count_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    const auto visible = std::count_if(
        bytes.begin(), bytes.end(), [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
    return eightBit * 4 <= visible && !HasJapaneseSigns(bytes);
}

// The two-byte characters of Japanese text and how many of them are kana:
// Japanese prose is mostly kana, Chinese and Korean text has none, or a
// stray one.
struct KanaShare
{
    std::size_t characters = 0;
    std::size_t kana = 0;

    void Count(bool isKana)
    {
        ++characters;
        kana += isKana ? 1 : 0;
    }
    bool Japanese() const { return kana > 0 && kana * 5 >= characters; }
};

// Hiragana (82 9F to 82 F1) and katakana (83 40 to 83 96) among the two-byte
// characters of Shift_JIS text.
KanaShare ShiftJisKana(std::string_view bytes)
{
    KanaShare share;
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
        const unsigned lead = ByteAt(bytes, at);
        if (IsShiftJisLead(lead)) {
            const unsigned trail = ByteAt(bytes, ++at);
            share.Count((lead == 0x82 && trail >= 0x9F && trail <= 0xF1) ||
                        (lead == 0x83 && trail >= 0x40 && trail <= 0x96));
        }
    }
    return share;
}

// Hiragana (row A4) and katakana (row A5) among the two-byte characters of
// EUC-JP text; GB2312 has its kana in the same rows.
KanaShare EucJpKana(std::string_view bytes)
{
    KanaShare share;
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
        const unsigned lead = ByteAt(bytes, at);
        if (lead == kSingleShift2 || lead == kSingleShift3) {
            at += lead == kSingleShift2 ? 1 : 2;
        } else if (IsEucByte(lead)) {
            ++at;
            share.Count(lead == 0xA4 || lead == 0xA5);
        }
    }
    return share;
}

// Japanese text under a Korean or Chinese label, by its kana: Shift_JIS,
// whose kana codes those sets use for rare characters at most, or, under a
// Chinese label, EUC-JP. Korean text is not read as EUC-JP: its row A4 holds
// the Hangul letters that people write alone ("ㅎㅎ").
std::optional<MailCharset> JapaneseByItsKana(std::string_view bytes, MailCharset declared)
{
    if (IsShiftJis(bytes) && ShiftJisKana(bytes).Japanese()) {
        return MailCharset::ShiftJis;
    }
    if (declared == MailCharset::SimplifiedChinese && IsEucJp(bytes) && EucJpKana(bytes).Japanese()) {
        return MailCharset::EucJp;
    }
    return std::nullopt;
}

bool IsKoreanOrChinese(std::optional<MailCharset> charset)
{
    return charset == MailCharset::Korean || charset == MailCharset::SimplifiedChinese ||
           charset == MailCharset::TraditionalChinese;
}

std::u16string DecodeEucJp(std::string_view bytes, const Cp932Table& table)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const unsigned char byte = ByteAt(bytes, at);
        const bool hasNext = at + 1 < bytes.size();
        if (byte < 0x80) {
            text.push_back(byte);
        } else if (byte == kSingleShift2 && hasNext && IsKanaByte(ByteAt(bytes, at + 1))) {
            text.push_back(table.Kana(ByteAt(bytes, ++at)));
        } else if (byte == kSingleShift3 && at + 2 < bytes.size() && IsEucByte(ByteAt(bytes, at + 1)) &&
                   IsEucByte(ByteAt(bytes, at + 2))) {
            // JIS X 0212, which code page 932 does not hold.
            text.push_back(kReplacement);
            at += 2;
        } else if (IsEucByte(byte) && hasNext && IsEucByte(ByteAt(bytes, at + 1))) {
            text.push_back(table.Jis(byte - 0x80, ByteAt(bytes, ++at) - 0x80));
        } else {
            text.push_back(kReplacement);
        }
    }
    return text;
}

enum class JisSet
{
    Ascii,
    Kanji,        // JIS X 0208
    Kana,         // JIS X 0201 katakana, ESC ( I
    Supplementary // JIS X 0212, which code page 932 does not hold
};

// The set an escape sequence at `at` designates, and its length; length 0 for
// a sequence the program does not know.
std::pair<JisSet, std::size_t> Designation(std::string_view bytes, std::size_t at, JisSet current)
{
    static constexpr std::array<std::pair<std::string_view, JisSet>, 10> kKnown{{
        {"\x1B(B", JisSet::Ascii},
        {"\x1B(J", JisSet::Ascii}, // JIS X 0201 Roman: read as ASCII, as Windows does
        {"\x1B(I", JisSet::Kana},
        {"\x1B$@", JisSet::Kanji},
        {"\x1B$B", JisSet::Kanji},
        {"\x1B$(B", JisSet::Kanji},
        {"\x1B$(@", JisSet::Kanji},
        {"\x1B$(Q", JisSet::Kanji}, // JIS X 0213 plane 1: its JIS X 0208 part is what code page 932 holds
        {"\x1B$(O", JisSet::Kanji},
        {"\x1B$(D", JisSet::Supplementary},
    }};
    const std::string_view rest = bytes.substr(at);
    if (rest.starts_with("\x1B&@")) {
        return {current, 3}; // announces a revision of JIS X 0208; the designation follows
    }
    for (const auto& [escape, set] : kKnown) {
        if (rest.starts_with(escape)) {
            return {set, escape.size()};
        }
    }
    return {current, 0};
}

// ISO-2022-JP as code page 50220 reads it, but for au's pictographs in JIS
// rows 0x75 to 0x7B (Pictographs.h: its mail codes); `kddiCodes` tells
// whether the text held one that only au writes.
std::u16string DecodeIso2022Jp(std::string_view bytes, const Cp932Table& table, PhoneCarrier carrier,
                               bool& kddiCodes)
{
    constexpr unsigned kFirstPictographRow = 0x75;
    constexpr unsigned kLastPictographRow = 0x7B;
    kddiCodes = false;
    std::u16string text;
    text.reserve(bytes.size());
    JisSet set = JisSet::Ascii;
    bool shiftedOut = false; // SO ... SI: half-width kana inside any set
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const unsigned char byte = ByteAt(bytes, at);
        if (byte == kEscape) {
            const auto [designated, length] = Designation(bytes, at, set);
            if (length == 0) {
                text.push_back(kReplacement);
                continue;
            }
            set = designated;
            at += length - 1;
        } else if (byte == kShiftOut || byte == kShiftIn) {
            shiftedOut = byte == kShiftOut;
        } else if (byte < kJisFirst || byte == 0x7F) {
            text.push_back(byte); // line ends, tabs and spaces stand in every set
        } else if (byte >= 0x80) {
            // Eight-bit half-width kana, which some writers put in plainly.
            text.push_back(IsKanaByte(byte) ? table.Kana(byte) : kReplacement);
        } else if (shiftedOut || set == JisSet::Kana) {
            text.push_back(byte + 0x80u <= kKanaLast ? table.Kana(byte + 0x80) : kReplacement);
        } else if (set == JisSet::Ascii) {
            text.push_back(byte);
        } else if (at + 1 < bytes.size() && IsJisByte(ByteAt(bytes, at + 1))) {
            const unsigned char cell = ByteAt(bytes, ++at);
            std::u16string_view pictograph;
            if (set == JisSet::Kanji && byte >= kFirstPictographRow && byte <= kLastPictographRow) {
                const unsigned code = ShiftJisCodeOf(byte, cell);
                kddiCodes = kddiCodes || CarrierOfCode(code) == PhoneCarrier::Kddi;
                pictograph = Pictograph(carrier, code);
            }
            if (!pictograph.empty()) {
                text += pictograph;
            } else {
                text.push_back(set == JisSet::Kanji ? table.Jis(byte, cell) : kReplacement);
            }
        } else {
            text.push_back(kReplacement);
        }
    }
    return text;
}

} // namespace

Cp932Table::Cp932Table(const AnsiCodec& cp932)
    : cp932_(cp932), jis_(kJisCount * kJisCount, kReplacement),
      kana_(kKanaLast - kKanaFirst + 1, kReplacement)
{
    // A row at a time; a row the code page does not fill is asked code by code.
    for (unsigned row = kJisFirst; row <= kJisLast; ++row) {
        std::string bytes;
        for (unsigned cell = kJisFirst; cell <= kJisLast; ++cell) {
            const std::array<char, 2> code = ShiftJisOf(row, cell);
            bytes.append(code.data(), code.size());
        }
        const std::u16string decoded = cp932.Decode(bytes);
        char16_t* const rowStart = jis_.data() + (row - kJisFirst) * kJisCount;
        if (decoded.size() == kJisCount && decoded.find(kReplacement) == std::u16string::npos) {
            std::copy(decoded.begin(), decoded.end(), rowStart);
            continue;
        }
        for (unsigned cell = 0; cell < kJisCount; ++cell) {
            rowStart[cell] = DecodeOne(cp932, std::string_view(bytes).substr(cell * 2, 2));
        }
    }
    std::string kana;
    for (unsigned byte = kKanaFirst; byte <= kKanaLast; ++byte) {
        kana.push_back(static_cast<char>(byte));
    }
    const std::u16string decoded = cp932.Decode(kana);
    if (decoded.size() == kana_.size()) {
        std::copy(decoded.begin(), decoded.end(), kana_.begin());
    }
}

char16_t Cp932Table::Jis(unsigned char row, unsigned char cell) const
{
    return jis_[(row - kJisFirst) * kJisCount + (cell - kJisFirst)];
}

char16_t Cp932Table::Kana(unsigned char byte) const
{
    return kana_[byte - kKanaFirst];
}

std::optional<MailCharset> CharsetOfCodePage(unsigned codePage)
{
    switch (codePage) {
    case 65001:
    case 20127:
        return MailCharset::Utf8;
    case 50220:
    case 50221:
    case 50222:
        return MailCharset::Iso2022Jp;
    case 932:
        return MailCharset::ShiftJis;
    case 51932:
    case 20932:
        return MailCharset::EucJp;
    case 1252:
    case 28591:
        return MailCharset::Latin1;
    case 949:
    case 51949:
        return MailCharset::Korean;
    case 936:
        return MailCharset::SimplifiedChinese;
    case 950:
        return MailCharset::TraditionalChinese;
    default:
        return std::nullopt;
    }
}

std::optional<MailCharset> CharsetNamed(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    static constexpr std::array<std::pair<std::string_view, MailCharset>, 69> kNames{{
        {"utf-8", MailCharset::Utf8},
        {"utf8", MailCharset::Utf8},
        {"us-ascii", MailCharset::Utf8},
        {"ascii", MailCharset::Utf8},
        {"ansi_x3.4-1968", MailCharset::Utf8},
        {"iso-2022-jp", MailCharset::Iso2022Jp},
        {"csiso2022jp", MailCharset::Iso2022Jp},
        {"iso-2022-jp-1", MailCharset::Iso2022Jp},
        {"iso-2022-jp-2", MailCharset::Iso2022Jp},
        {"iso-2022-jp-3", MailCharset::Iso2022Jp},
        {"iso-2022-jp-2004", MailCharset::Iso2022Jp},
        {"iso-2022-jp-ms", MailCharset::Iso2022Jp},
        {"cp50220", MailCharset::Iso2022Jp},
        {"cp50221", MailCharset::Iso2022Jp},
        {"cp50222", MailCharset::Iso2022Jp},
        {"shift_jis", MailCharset::ShiftJis},
        {"shift-jis", MailCharset::ShiftJis},
        {"sjis", MailCharset::ShiftJis},
        {"x-sjis", MailCharset::ShiftJis},
        {"ms_kanji", MailCharset::ShiftJis},
        {"csshiftjis", MailCharset::ShiftJis},
        {"cp932", MailCharset::ShiftJis},
        {"ms932", MailCharset::ShiftJis},
        {"windows-31j", MailCharset::ShiftJis},
        {"shift_jisx0213", MailCharset::ShiftJis},
        {"shift_jis-2004", MailCharset::ShiftJis},
        {"euc-jp", MailCharset::EucJp},
        {"eucjp", MailCharset::EucJp},
        {"x-euc-jp", MailCharset::EucJp},
        {"eucjp-ms", MailCharset::EucJp},
        {"euc-jp-ms", MailCharset::EucJp},
        {"cp51932", MailCharset::EucJp},
        {"iso-8859-1", MailCharset::Latin1},
        {"latin1", MailCharset::Latin1},
        {"windows-1252", MailCharset::Latin1},
        {"cp1252", MailCharset::Latin1},
        // The Korean and Chinese names: the WHATWG Encoding Standard's labels
        // of euc-kr, gbk and big5, and the code pages' own names.
        {"euc-kr", MailCharset::Korean},
        {"euckr", MailCharset::Korean},
        {"cseuckr", MailCharset::Korean},
        {"csksc56011987", MailCharset::Korean},
        {"iso-ir-149", MailCharset::Korean},
        {"korean", MailCharset::Korean},
        {"ks_c_5601-1987", MailCharset::Korean},
        {"ks_c_5601-1989", MailCharset::Korean},
        {"ksc5601", MailCharset::Korean},
        {"ksc_5601", MailCharset::Korean},
        {"windows-949", MailCharset::Korean},
        {"cp949", MailCharset::Korean},
        {"uhc", MailCharset::Korean},
        {"gb2312", MailCharset::SimplifiedChinese},
        {"gb_2312", MailCharset::SimplifiedChinese},
        {"gb_2312-80", MailCharset::SimplifiedChinese},
        {"csgb2312", MailCharset::SimplifiedChinese},
        {"csiso58gb231280", MailCharset::SimplifiedChinese},
        {"iso-ir-58", MailCharset::SimplifiedChinese},
        {"chinese", MailCharset::SimplifiedChinese},
        {"euc-cn", MailCharset::SimplifiedChinese},
        {"gbk", MailCharset::SimplifiedChinese},
        {"x-gbk", MailCharset::SimplifiedChinese},
        {"cp936", MailCharset::SimplifiedChinese},
        {"ms936", MailCharset::SimplifiedChinese},
        {"windows-936", MailCharset::SimplifiedChinese},
        {"big5", MailCharset::TraditionalChinese},
        {"big5-hkscs", MailCharset::TraditionalChinese},
        {"cn-big5", MailCharset::TraditionalChinese},
        {"csbig5", MailCharset::TraditionalChinese},
        {"x-x-big5", MailCharset::TraditionalChinese},
        {"cp950", MailCharset::TraditionalChinese},
        {"windows-950", MailCharset::TraditionalChinese},
    }};
    for (const auto& [known, charset] : kNames) {
        if (lower == known) {
            return charset;
        }
    }
    return std::nullopt;
}

MailCharset CharsetOfBytes(std::string_view bytes, std::optional<MailCharset> declared)
{
    const bool escapes = HasJisEscapes(bytes);
    if (!HasEightBitBytes(bytes)) {
        // Seven bits: ASCII, unless ISO-2022-JP says otherwise.
        return escapes || declared == MailCharset::Iso2022Jp ? MailCharset::Iso2022Jp : MailCharset::Utf8;
    }
    if (escapes && (!declared || declared == MailCharset::Iso2022Jp)) {
        return MailCharset::Iso2022Jp; // with eight-bit kana, or a broken byte
    }
    const bool utf8 = IsUtf8(bytes);
    if (declared == MailCharset::Latin1) {
        return utf8 ? MailCharset::Utf8 : MailCharset::Latin1;
    }
    if (IsKoreanOrChinese(declared)) {
        return utf8 ? MailCharset::Utf8 : JapaneseByItsKana(bytes, *declared).value_or(*declared);
    }
    if ((declared == MailCharset::Utf8 && utf8) || (declared == MailCharset::ShiftJis && IsShiftJis(bytes)) ||
        (declared == MailCharset::EucJp && IsEucJp(bytes))) {
        return *declared;
    }
    if (utf8) {
        return MailCharset::Utf8;
    }
    // Labelled UTF-8, or not at all, but written by a Western mail program.
    if ((!declared || declared == MailCharset::Utf8) && LooksWestern(bytes)) {
        return MailCharset::Latin1;
    }
    // EUC-JP never uses bytes 0x80 to 0xA0 but its single shifts, which
    // Shift_JIS's common lead bytes are: text that fits both is EUC-JP.
    if (IsEucJp(bytes)) {
        return MailCharset::EucJp;
    }
    if (IsShiftJis(bytes)) {
        return MailCharset::ShiftJis;
    }
    return declared.value_or(MailCharset::ShiftJis);
}

std::u16string DecodeMailText(std::string_view bytes, MailCharset charset, const MailDecoders& decoders,
                              PhoneCarrier sender)
{
    const Cp932Table& table = decoders.japanese;
    switch (charset) {
    case MailCharset::Utf8:
        return FromUtf8(bytes);
    case MailCharset::Iso2022Jp: {
        bool kddiCodes = false;
        std::u16string text = DecodeIso2022Jp(bytes, table, sender, kddiCodes);
        if (kddiCodes && sender == PhoneCarrier::Unknown) {
            // Written by an au phone: its codes that code page 50220 reads as
            // kanji are its pictographs too.
            text = DecodeIso2022Jp(bytes, table, PhoneCarrier::Kddi, kddiCodes);
        }
        return text;
    }
    case MailCharset::ShiftJis:
        return DecodeShiftJis(bytes, table, sender);
    case MailCharset::EucJp:
        return DecodeEucJp(bytes, table);
    case MailCharset::Latin1:
        return DecodeWindows1252(bytes);
    case MailCharset::Korean:
        return decoders.korean.Decode(bytes);
    case MailCharset::SimplifiedChinese:
        return decoders.simplifiedChinese.Decode(bytes);
    case MailCharset::TraditionalChinese:
        return decoders.traditionalChinese.Decode(bytes);
    }
    return FromUtf8(bytes);
}

} // namespace quilla
