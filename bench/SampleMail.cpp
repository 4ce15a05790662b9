/*
 * Builds the benchmark's sample texts from one table of form lines. FormText walks kForm and
 * writes each line's lead, then its field's marker or sample value, then its tail and CR LF.
 * PatternText uses the markers; MailText uses the values and then adds item lines. ExpectedValue
 * returns the value MailText wrote for a field, so extraction results can be checked against it.
 */
#include "bench/SampleMail.h"

#include "core/FieldTable.h"

#include <array>
#include <string_view>

namespace quilla::sample {

namespace {

// Lies below every valid field index, so a line with it writes only its lead and tail; FormText
// checks for it before casting the field to size_t.
constexpr int kNoField = -1;

// One line of the form: a lead-in, the field that follows it (or none) and a tail.
struct FormLine
{
    std::u16string_view lead;
    int field;
    std::u16string_view tail;
};

// Each field from 0 to 24 appears on exactly one line, so every marker and every value is written
// once.
constexpr std::array kForm{
    FormLine{u"【ご注文確認】ご注文ありがとうございます。", kNoField, u""},
    FormLine{u"──────────────────────────", kNoField, u""},
    FormLine{u"■ご注文番号：", 10, u""},
    FormLine{u"■ご注文日時：", 11, u""},
    FormLine{u"■お支払い方法：", 12, u""},
    FormLine{u"■配送方法：", 13, u"（送料無料）"},
    FormLine{u"", kNoField, u""},
    FormLine{u"◆ご注文者様情報", kNoField, u""},
    FormLine{u"　お名前：", 4, u""},
    FormLine{u"　フリガナ：", 5, u" 様"},
    FormLine{u"　〒", 0, u""},
    FormLine{u"　ご住所：", 1, u""},
    FormLine{u"　　　　　", 2, u""},
    FormLine{u"　会社名：", 3, u""},
    FormLine{u"　電話番号：", 6, u""},
    FormLine{u"　携帯電話：", 7, u""},
    FormLine{u"　E-mail：", 8, u""},
    FormLine{u"　ホームページ：", 9, u""},
    FormLine{u"", kNoField, u""},
    FormLine{u"◆ご請求金額", kNoField, u""},
    FormLine{u"　合計：", 20, u" 円（税込）"},
    FormLine{u"　ポイント利用：", 14, u" pt"},
    FormLine{u"　クーポン：", 15, u""},
    FormLine{u"　ギフト包装：", 16, u""},
    FormLine{u"　のし：", 17, u""},
    FormLine{u"　配達希望日：", 18, u""},
    FormLine{u"　配達時間帯：", 19, u""},
    FormLine{u"", kNoField, u""},
    FormLine{u"◆備考欄", kNoField, u""},
    FormLine{u"", 21, u""},
    FormLine{u"", 22, u""},
    FormLine{u"", 23, u""},
    FormLine{u"", 24, u""},
    FormLine{u"", kNoField, u""},
    FormLine{u"◆ご注文商品", kNoField, u""},
};

// Indexed by field number, not by form order: field 0 is the first entry here but belongs to the
// eleventh line of kForm.
constexpr std::array<std::u16string_view, kFieldCount> kValues{
    u"150-0001",
    u"東京都渋谷区神宮前１丁目２３番４号",
    u"グリーンハイツ表参道　５０６号室",
    u"株式会社みどり商会　営業部",
    u"山田　太郎",
    u"ヤマダ　タロウ",
    u"03-1234-5678",
    u"090-9876-5432",
    u"taro.yamada@example.jp",
    u"https://www.example.jp/",
    u"20240512-0001",
    u"2024年5月12日 10:23",
    u"クレジットカード（一括払い）",
    u"宅配便",
    u"1,200",
    u"SPRING2024",
    u"あり（有料 330円）",
    u"御祝（紅白蝶結び）",
    u"2024年5月15日",
    u"14時～16時",
    u"12,340",
    u"玄関前に置いてください。",
    u"不在の場合は宅配ボックスへ、お願いします。",
    u"領収書の宛名：株式会社みどり商会",
    u"いつもありがとうございます，次回もよろしくお願いします。",
};

// Ordered items, repeated to make the mail as long as asked. Commas of both
// widths appear, so that the escapes of the line file are at work.
constexpr std::array<std::u16string_view, 4> kItemLines{
    u"　商品名：静岡県産 有機栽培 深蒸し煎茶「みどりの香」 100g×2袋",
    u"　単価：1,280円，数量：2，小計：2,560円（税込）",
    u"　商品名：京都 宇治抹茶ロールケーキ 1本（冷蔵便でお届け）",
    u"　単価：2,160円，数量：1，小計：2,160円（税込）",
};

constexpr std::u16string_view kLineEnd = u"\r\n";

std::u16string FormText(bool marked)
{
    const MarkerSet markers = BuildMarkers();
    std::u16string text;
    for (const FormLine& line : kForm) {
        text += line.lead;
        if (line.field != kNoField) {
            const auto field = static_cast<std::size_t>(line.field);
            // The marker view points into markers, which lives until FormText returns, so the view
            // stays valid while it is appended.
            text += marked ? std::u16string_view(markers[field]) : kValues[field];
        }
        text += line.tail;
        text += kLineEnd;
    }
    return text;
}

} // namespace

std::u16string PatternText()
{
    return FormText(true);
}

std::u16string MailText(std::size_t codeUnits)
{
    std::u16string text = FormText(false);
    // Headroom past codeUnits, because the loop stops only once the size reaches it and the last
    // item line may overshoot.
    text.reserve(codeUnits + 256);
    // Cycles through the four item lines in order; if the form alone already holds codeUnits, none
    // is added, so MailText(0) is just the filled form.
    for (std::size_t item = 0; text.size() < codeUnits; ++item) {
        text += kItemLines[item % kItemLines.size()];
        text += kLineEnd;
    }
    return text;
}

// field must be below kFieldCount, because operator[] does no bounds check.
std::u16string ExpectedValue(std::size_t field)
{
    return std::u16string(kValues[field]);
}

} // namespace quilla::sample
