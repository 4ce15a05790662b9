#include "mail/MailCharsets.h"

#include "mail/SystemMailDecoders.h"

#include <array>
#include <gtest/gtest.h>
#include <thread>

namespace quilla {
namespace {

const MailDecoders& Decoders()
{
    return SystemMailDecoders();
}

struct DecodeCase
{
    const char* name;
    std::string bytes;
    MailCharset charset;
    std::u16string text;
};

class DecodeMailTextTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeMailTextTest, GivesWhatTheSystemsCodePageReads)
{
    const DecodeCase& example = GetParam();
    EXPECT_EQ(DecodeMailText(example.bytes, example.charset, Decoders()), example.text);
}

INSTANTIATE_TEST_SUITE_P(
    Charsets, DecodeMailTextTest,
    ::testing::Values(
        // JIS X 0208 with the NEC special row (①, ㈱, ㍻) and the NEC-selected
        // IBM kanji (髙, 﨑) that strict ISO-2022-JP lacks; the wave dash as
        // code page 932 reads it.
        DecodeCase{"Iso2022JpWindowsExtensions",
                   "\x1B$B$\"\x2D\x21\x2D\x6A\x2D\x5F\x7C\x62\x79\x75\x21\x41\x1B(B ok\r\n",
                   MailCharset::Iso2022Jp, u"あ①㈱㍻髙﨑～ ok\r\n"},
        DecodeCase{"Iso2022JpKanaByEscapeAndByShiftOut", "\x1B(I\x31\x32\x1B(B-\x1B$B\x0E\x31\x0F$\"\x1B(B",
                   MailCharset::Iso2022Jp, u"ｱｲ-ｱあ"},
        DecodeCase{"Iso2022JpRomanAndRevisionAnnouncer", "\x1B(Jyen\x1B&@\x1B$B$\"\x1B(B",
                   MailCharset::Iso2022Jp, u"yenあ"},
        // Line ends stand in the kanji set; the set stays until changed.
        DecodeCase{"Iso2022JpLineEndInsideKanji", "\x1B$B$\"\r\n$\"\x1B(B", MailCharset::Iso2022Jp,
                   u"あ\r\nあ"},
        // One U+FFFD for each sequence that does not decode, and on after it.
        DecodeCase{"Iso2022JpBrokenBytes",
                   "a\xFF"
                   "b\x1BZc\x1B$B$",
                   MailCharset::Iso2022Jp, u"a\uFFFDb\uFFFDZc\uFFFD"},
        DecodeCase{"Iso2022JpSupplementarySet", "\x1B$(D\x30\x21\x1B(Bx", MailCharset::Iso2022Jp, u"\uFFFDx"},
        // Row 2 cell 0x2F is empty in code page 932.
        DecodeCase{"Iso2022JpUnassignedCode", "\x1B$B\x22\x2F\x1B(B", MailCharset::Iso2022Jp, u"\uFFFD"},
        DecodeCase{"EucJp", "\xA4\xA2\xAD\xA1\x8E\xB1\xFC\xE2x\x8F\xB0\xA1y\xA4", MailCharset::EucJp,
                   u"あ①ｱ髙x\uFFFDy\uFFFD"},
        DecodeCase{"ShiftJis", "\x82\xA0\x87\x40\xFB\xFC\xB1", MailCharset::ShiftJis, u"あ①髙ｱ"},
        DecodeCase{"Utf8", "\xE3\x81\x82\xE2\x91\xA0\xF0\x9F\x8D\xB5", MailCharset::Utf8, u"あ①\U0001F375"},
        DecodeCase{"Latin1", "caf\xE9", MailCharset::Latin1, u"café"},
        // 0x80 to 0x9F are windows-1252's signs, not control characters.
        DecodeCase{"Windows1252", "\x93q\x94 \x80\x96\x8D", MailCharset::Latin1,
                   u"\u201Cq\u201D \u20AC\u2013\u008D"},
        // EUC-KR, and a syllable beyond it (8C 63) that code page 949 has.
        DecodeCase{"Korean", "\xBE\xC8\xB3\xE7 \x8C\x63", MailCharset::Korean, u"안녕 똠"},
        // GB2312, and a character of a name beyond it (86 B4) that GBK has.
        DecodeCase{"SimplifiedChinese", "\xB6\xA9\xB5\xA5 \x86\xB4", MailCharset::SimplifiedChinese,
                   u"订单 喆"},
        // Big5's trail bytes 40 to 7E, the backslash's 5C among them.
        DecodeCase{"TraditionalChinese", "\xAD\x71\xB3\xE6 \xB3\x5C", MailCharset::TraditionalChinese,
                   u"訂單 許"},
        DecodeCase{"KoreanBrokenBytes", "a\xFF\xBE", MailCharset::Korean, u"a\uFFFD\uFFFD"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct PictographCase
{
    const char* name;
    std::string bytes;
    MailCharset charset;
    PhoneCarrier sender;
    std::u16string text;
};

class PictographTextTest : public ::testing::TestWithParam<PictographCase>
{
};

TEST_P(PictographTextTest, ReadsAsThePhoneMeantIt)
{
    const PictographCase& example = GetParam();
    EXPECT_EQ(DecodeMailText(example.bytes, example.charset, Decoders(), example.sender), example.text);
}

// What code page 932 makes of JIS row 0x7A cell 0x69 (Shift_JIS ED E7), an
// NEC-selected IBM kanji: what the code stays in a mail that is not au's.
std::u16string NecSelectedKanji()
{
    return std::u16string(1, Decoders().japanese.Jis(0x7A, 0x69));
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, PictographTextTest,
    ::testing::Values(
        // DoCoMo's sun; its keycap 5 at F98B, which is SoftBank's sun.
        PictographCase{"DocomoByItsSender", "a\xF8\x9F\xF9\x8B\x82\xA0", MailCharset::ShiftJis,
                       PhoneCarrier::Docomo,
                       u"a\u2600"
                       u"5\u20E3"
                       u"あ"},
        PictographCase{"SoftBankByItsSender", "\xF9\x8B\xFB\xD2\xFB\xFC", MailCharset::ShiftJis,
                       PhoneCarrier::SoftBank, u"\u2600\U0001F170髙"},
        // Without a sender: F8 is DoCoMo's alone and says who wrote the text.
        PictographCase{"DocomoByItsCodes", "\xF9\x8B\xF8\xA0", MailCharset::ShiftJis, PhoneCarrier::Unknown,
                       u"5\u20E3\u2601"},
        // F98B means two things to two carriers, F040 nothing to any: the
        // geta mark; FBD2 is SoftBank's only when the mail is.
        PictographCase{"UnknownCarrierGivesTheGetaMark", "\xF9\x8B\xF0\x40\xFB\xFC", MailCharset::ShiftJis,
                       PhoneCarrier::Unknown, u"〓〓髙"},
        // au's mail codes in Shift_JIS: EB59 is its warning sign, EDE7
        // (blood type A) follows as au's once EB59 says the text is.
        PictographCase{"KddiMailCodesInShiftJis", "\xEB\x59\xED\xE7", MailCharset::ShiftJis,
                       PhoneCarrier::Unknown, u"\u26A0\U0001F170"},
        // The same codes in ISO-2022-JP rows 0x75 and 0x7A; row 0x79 cell
        // 0x51 is au's, without an emoji.
        PictographCase{"KddiInIso2022Jp", "\x1B$B\x75\x3A\x7A\x69\x79\x51$\"\x1B(B", MailCharset::Iso2022Jp,
                       PhoneCarrier::Unknown, u"\u26A0\U0001F170〓あ"},
        PictographCase{"KddiRowsBySender", "\x1B$B\x7A\x69\x1B(B", MailCharset::Iso2022Jp, PhoneCarrier::Kddi,
                       u"\U0001F170"},
        // Row 0x7A in a mail that is not au's is code page 50220's kanji.
        PictographCase{"NecSelectedRowsStayKanji", "\x1B$B\x7A\x69\x1B(B", MailCharset::Iso2022Jp,
                       PhoneCarrier::Unknown, NecSelectedKanji()},
        // EF F0 is no character of the code page, which reads EF alone and
        // then F0 F0, a user-defined code (found by the fuzzer).
        PictographCase{"UnassignedCodeBeforeAPictograph", "\xEF\xF0\xF0\x40", MailCharset::ShiftJis,
                       PhoneCarrier::Unknown, u"\uFFFD〓@"},
        PictographCase{"NoPictographsNoChange", "\x82\xA0\xFB\xFC\x87\x40", MailCharset::ShiftJis,
                       PhoneCarrier::Docomo, u"あ髙①"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CarrierOfAddressTest, KnowsThePhonesByTheirDomain)
{
    EXPECT_EQ(CarrierOfAddress("sato.k@docomo.ne.jp"), PhoneCarrier::Docomo);
    EXPECT_EQ(CarrierOfAddress("\"a@example.jp\" <Yuri@EZweb.ne.jp>"), PhoneCarrier::Kddi);
    EXPECT_EQ(CarrierOfAddress("x <y@biz.ezweb.ne.jp>"), PhoneCarrier::Kddi);
    EXPECT_EQ(CarrierOfAddress("m@au.com"), PhoneCarrier::Kddi);
    EXPECT_EQ(CarrierOfAddress("m@i.softbank.jp"), PhoneCarrier::SoftBank);
    EXPECT_EQ(CarrierOfAddress("m@t.vodafone.ne.jp"), PhoneCarrier::SoftBank);
    EXPECT_EQ(CarrierOfAddress("m@notdocomo.ne.jp"), PhoneCarrier::Unknown);
    EXPECT_EQ(CarrierOfAddress("docomo.ne.jp"), PhoneCarrier::Unknown);
    EXPECT_EQ(CarrierOfAddress(""), PhoneCarrier::Unknown);
}

struct SniffCase
{
    const char* name;
    std::string bytes;
    std::optional<MailCharset> declared;
    MailCharset expected;
};

class CharsetOfBytesTest : public ::testing::TestWithParam<SniffCase>
{
};

TEST_P(CharsetOfBytesTest, TakesTheDeclarationOnlyWhenTheBytesFit)
{
    EXPECT_EQ(CharsetOfBytes(GetParam().bytes, GetParam().declared), GetParam().expected);
}

const std::string utf8Order = "\xE3\x81\x94\xE6\xB3\xA8\xE6\x96\x87"; // ご注文
const std::string cp932Order = "\x82\xB2\x92\x8D\x95\xB6";            // ご注文
const std::string eucOrder = "\xA4\xB4\xC3\xED\xCA\xB8";              // ご注文
// ご注文ありがとうございます
const std::string cp932Thanks = "\x82\xB2\x92\x8D\x95\xB6\x82\xA0\x82\xE8\x82\xAA\x82\xC6\x82\xA4\x82\xB2"
                                "\x82\xB4\x82\xA2\x82\xDC\x82\xB7";
const std::string eucThanks = "\xA4\xB4\xC3\xED\xCA\xB8\xA4\xA2\xA4\xEA\xA4\xAC\xA4\xC8\xA4\xA6\xA4\xB4"
                              "\xA4\xB6\xA4\xA4\xA4\xDE\xA4\xB9";

INSTANTIATE_TEST_SUITE_P(
    Declarations, CharsetOfBytesTest,
    ::testing::Values(
        SniffCase{"AsDeclared", "\x1B$B$\"\x1B(B", MailCharset::Iso2022Jp, MailCharset::Iso2022Jp},
        SniffCase{"Iso2022JpThatIsUtf8", utf8Order, MailCharset::Iso2022Jp, MailCharset::Utf8},
        SniffCase{"Iso2022JpThatIsShiftJis", cp932Order, MailCharset::Iso2022Jp, MailCharset::ShiftJis},
        SniffCase{"Utf8ThatIsShiftJis", cp932Order, MailCharset::Utf8, MailCharset::ShiftJis},
        SniffCase{"ShiftJisThatIsIso2022Jp", "\x1B$B$\"\x1B(B", MailCharset::ShiftJis,
                  MailCharset::Iso2022Jp},
        SniffCase{"UndeclaredUtf8", utf8Order, std::nullopt, MailCharset::Utf8},
        SniffCase{"UndeclaredShiftJis", cp932Order, std::nullopt, MailCharset::ShiftJis},
        SniffCase{"UndeclaredEucJp", eucOrder, std::nullopt, MailCharset::EucJp},
        SniffCase{"UndeclaredAscii", "Order 1", std::nullopt, MailCharset::Utf8},
        SniffCase{"EucJpAsDeclared", eucOrder, MailCharset::EucJp, MailCharset::EucJp},
        // A byte that fits no set keeps the declaration, which marks it.
        SniffCase{"BrokenByteKeepsIso2022Jp",
                  "a\xFF"
                  "b",
                  MailCharset::Iso2022Jp, MailCharset::Iso2022Jp},
        SniffCase{"Latin1ThatIsUtf8", utf8Order, MailCharset::Latin1, MailCharset::Utf8},
        SniffCase{"Latin1", "caf\xE9", MailCharset::Latin1, MailCharset::Latin1},
        // Western 8-bit text labelled UTF-8 or not labelled; "M\xFCller" is
        // well-formed Shift_JIS too.
        SniffCase{"Utf8ThatIsLatin1",
                  "Hallo M\xFCller, Gr\xFC\xDF"
                  "e",
                  MailCharset::Utf8, MailCharset::Latin1},
        SniffCase{"UndeclaredWindows1252", "It\x92s caf\xE9 cr\xE8me", std::nullopt, MailCharset::Latin1},
        // Japanese stays Japanese: kana, or two-byte text without kana.
        SniffCase{"Utf8ThatIsShiftJisKanjiOnly", "\x93\x8C\x8B\x9E\x93\x73", MailCharset::Utf8,
                  MailCharset::ShiftJis},
        SniffCase{"ShiftJisKanaAmongAscii", "Order 12345 Tokyo \x83\x41", std::nullopt,
                  MailCharset::ShiftJis},
        // Korean and Chinese as labelled; UTF-8 whatever the label.
        SniffCase{"KoreanAsDeclared", "\xBE\xC8\xB3\xE7", MailCharset::Korean, MailCharset::Korean},
        SniffCase{"ChineseAsDeclared", "\xB6\xA9\xB5\xA5", MailCharset::SimplifiedChinese,
                  MailCharset::SimplifiedChinese},
        SniffCase{"Big5AsDeclared", "\xAD\x71\xB3\xE6", MailCharset::TraditionalChinese,
                  MailCharset::TraditionalChinese},
        SniffCase{"KoreanThatIsUtf8", utf8Order, MailCharset::Korean, MailCharset::Utf8},
        // A Japanese mail labelled gb2312 (or Big5) by a server that returned
        // it: Japanese by its kana, in Shift_JIS or EUC-JP.
        SniffCase{"Gb2312ThatIsShiftJis", cp932Thanks, MailCharset::SimplifiedChinese, MailCharset::ShiftJis},
        SniffCase{"Gb2312ThatIsEucJp", eucThanks, MailCharset::SimplifiedChinese, MailCharset::EucJp},
        SniffCase{"Big5ThatIsShiftJis", cp932Thanks, MailCharset::TraditionalChinese, MailCharset::ShiftJis},
        // A stray kana in Chinese text does not make it Japanese.
        SniffCase{"Gb2312WithAStrayKana",
                  "\xD5\xE2\xCA\xC7\xCE\xD2\xC3\xC7\xA4\xCE\xD0\xC2\xB5\xEA\xC6\xCC\xA3\xAC"
                  "\xBB\xB6\xD3\xAD\xB9\xE2\xC1\xD9",
                  MailCharset::SimplifiedChinese, MailCharset::SimplifiedChinese},
        // Korean's row A4 holds the Hangul letters people write alone, the
        // rows of EUC-JP's kana: Korean text stays Korean.
        SniffCase{"KoreanWithHangulLetters", "\xB0\xA8\xBB\xE7\xC7\xD5\xB4\xCF\xB4\xD9 \xA4\xBE\xA4\xBE",
                  MailCharset::Korean, MailCharset::Korean},
        // Without a label, bytes are never taken for Korean or Chinese.
        SniffCase{"UndeclaredGb2312StaysJapanese", "\xB6\xA9\xB5\xA5", std::nullopt, MailCharset::EucJp}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CharsetNamedTest, KnowsTheNamesWhateverTheirCase)
{
    EXPECT_EQ(CharsetNamed("ISO-2022-JP"), MailCharset::Iso2022Jp);
    EXPECT_EQ(CharsetNamed("Windows-31J"), MailCharset::ShiftJis);
    EXPECT_EQ(CharsetNamed("x-sjis"), MailCharset::ShiftJis);
    EXPECT_EQ(CharsetNamed("EUC-JP"), MailCharset::EucJp);
    EXPECT_EQ(CharsetNamed("us-ascii"), MailCharset::Utf8);
    EXPECT_EQ(CharsetNamed("EUC-KR"), MailCharset::Korean);
    EXPECT_EQ(CharsetNamed("ks_c_5601-1987"), MailCharset::Korean);
    EXPECT_EQ(CharsetNamed("GB2312"), MailCharset::SimplifiedChinese);
    EXPECT_EQ(CharsetNamed("gbk"), MailCharset::SimplifiedChinese);
    EXPECT_EQ(CharsetNamed("Big5"), MailCharset::TraditionalChinese);
    EXPECT_EQ(CharsetNamed("koi8-r"), std::nullopt);
    EXPECT_EQ(CharsetNamed(""), std::nullopt);
}

// Both text boxes, and any thread that reads mails, share one table: whichever
// asks first makes it, the others wait for it.
TEST(SystemMailDecodersTest, ThreadsShareOneSet)
{
    std::array<const MailDecoders*, 4> seen{};
    std::array<std::thread, 4> threads;
    for (std::size_t index = 0; index < threads.size(); ++index) {
        threads[index] = std::thread([&seen, index] { seen[index] = &SystemMailDecoders(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const MailDecoders* decoders : seen) {
        EXPECT_EQ(decoders, &SystemMailDecoders());
    }
    const Cp932Table& table = SystemMailDecoders().japanese;
    EXPECT_EQ(table.Jis(0x24, 0x22), u'あ');
    EXPECT_EQ(table.Jis(0x2D, 0x21), u'①'); // an NEC special character
    EXPECT_EQ(table.Kana(0xB1), u'ｱ');
}

} // namespace
} // namespace quilla
