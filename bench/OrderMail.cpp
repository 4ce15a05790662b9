/*
 * Lays out the shop's order confirmation from two tables of lines placed around the order's items
 * and payment. Each field's place is filled either with the mail's value (the body) or with the
 * field's marker (the pattern). Both come from the one FormText, so the pattern matches the body
 * line for line apart from line ends. The UTF-8 markers here must equal the field table's, which
 * OrderPattern checks on each call.
 */
#include "bench/OrderMail.h"

#include "core/Utf8Text.h"

#include <stdexcept>
#include <string_view>

namespace quilla::bench {

namespace {

// Equals the size of kOrderFields, which is what SlotOf gives for a field the form lacks. A
// FormLine holding it carries no field.
constexpr std::size_t kNoField = kOrderFields.size();

// The fields' markers as the pattern holds them (UTF-8), checked against the
// field table's when the pattern is made.
constexpr std::array<std::string_view, kOrderFields.size()> kMarkers{
    "<--郵便番号-->",       "<--住所１行目-->",
    "<--住所２行目-->",     "<--氏名１-->",
    "<--氏名２-->",         "<--TEL１-->",
    "<--メールアドレス-->", "<--データ１-->",
    "<--データ２-->",       "<--メモ１行目（金額）-->",
};

// A line of the form: a lead-in, the field that follows it (or none) and a tail.
struct FormLine
{
    std::string_view lead;
    // An index into kOrderFields and kMarkers, or kNoField.
    std::size_t slot;
    std::string_view tail;
};

// The lines before the items and those after them; the three item lines and
// the sums between them are the order's own.
constexpr std::array kHead{
    FormLine{"お客様", kNoField, ""},
    FormLine{"", kNoField, ""},
    FormLine{"このたびは みどり堂オンラインショップ をご利用いただき、", kNoField, ""},
    FormLine{"まことにありがとうございます。", kNoField, ""},
    FormLine{"下記の内容でご注文を承りました。", kNoField, ""},
    FormLine{"", kNoField, ""},
    FormLine{"────────────────────────", kNoField, ""},
    FormLine{"■ご注文番号：", SlotOf(Field::Data1), ""},
    FormLine{"■ご注文日時：", SlotOf(Field::Data2), ""},
    FormLine{"────────────────────────", kNoField, ""},
    FormLine{"", kNoField, ""},
    FormLine{"◆ご注文者様", kNoField, ""},
    FormLine{"お名前：", SlotOf(Field::Name1), " 様"},
    FormLine{"フリガナ：", SlotOf(Field::Name2), " 様"},
    FormLine{"郵便番号：", SlotOf(Field::PostalCode), ""},
    FormLine{"ご住所：", SlotOf(Field::Address1), ""},
    FormLine{"建物名：", SlotOf(Field::Address2), ""},
    FormLine{"電話番号：", SlotOf(Field::Phone1), ""},
    FormLine{"メール：", SlotOf(Field::MailAddress), ""},
    FormLine{"", kNoField, ""},
};

constexpr std::array kFoot{
    FormLine{"合計金額：", SlotOf(Field::Memo1), "円"},
    FormLine{"", kNoField, ""},
    FormLine{"────────────────────────", kNoField, ""},
    FormLine{"みどり堂オンラインショップ", kNoField, ""},
    FormLine{"〒150-0001 東京都渋谷区神宮前1-2-3", kNoField, ""},
    FormLine{"電話：03-1234-5678（平日10時から18時）", kNoField, ""},
    FormLine{"https://shop.midorido.example.jp/", kNoField, ""},
    FormLine{"────────────────────────", kNoField, ""},
};

// The form with either the values or the markers (UTF-8) in the field slots.
template <typename SlotText>
std::string FormText(const OrderMail& mail, std::string_view lineEnd, SlotText slotText)
{
    std::string text;
    text.reserve(2048);
    // slotText gives a std::string or a string_view per slot, and either is appended the same way.
    const auto addLines = [&](const auto& lines) {
        for (const FormLine& line : lines) {
            text += line.lead;
            if (line.slot != kNoField) {
                text += slotText(line.slot);
            }
            text += line.tail;
            text += lineEnd;
        }
    };
    addLines(kHead);
    text += "◆ご注文商品";
    text += lineEnd;
    // The item lines and both sums are written from the mail itself. The total in kFoot is the
    // Memo1 value, not this subtotal plus shipping, so the two agree only if the mail was filled
    // consistently.
    int subtotal = 0;
    for (const OrderItem& item : mail.items) {
        text += item.name;
        text += "　";
        text += GroupedYen(item.price);
        text += "円 × ";
        text += std::to_string(item.quantity);
        text += lineEnd;
        subtotal += item.price * item.quantity;
    }
    text += lineEnd;
    text += "◆お支払い";
    text += lineEnd;
    text += "お支払い方法：" + mail.payment;
    text += lineEnd;
    text += "商品合計：" + GroupedYen(subtotal) + "円";
    text += lineEnd;
    text += "送料：" + GroupedYen(mail.shipping) + "円";
    text += lineEnd;
    addLines(kFoot);
    return text;
}

} // namespace

std::string OrderBody(const OrderMail& mail)
{
    return FormText(mail, "\n", [&](std::size_t slot) -> const std::string& { return mail.values[slot]; });
}

std::u16string OrderPattern(const OrderMail& mail)
{
    // Each marker is converted to UTF-16 and compared with the table's. Changing either side alone
    // throws std::logic_error before any pattern is made.
    const MarkerSet markers = BuildMarkers();
    for (std::size_t slot = 0; slot < kOrderFields.size(); ++slot) {
        if (FromUtf8(kMarkers[slot]) != markers[kOrderFields[slot]]) {
            throw std::logic_error("the form's marker for field " + std::to_string(slot) +
                                   " is not the field table's");
        }
    }
    return FromUtf8(FormText(mail, "\r\n", [](std::size_t slot) { return kMarkers[slot]; }));
}

std::string_view OrderFieldName(std::size_t slot)
{
    // slot must be below kOrderFields.size(); the marker's "<--" and "-->" are cut off.
    std::string_view name = kMarkers[slot];
    name.remove_prefix(std::string_view("<--").size());
    name.remove_suffix(std::string_view("-->").size());
    return name;
}

std::string OrderSubject(const OrderMail& mail)
{
    return "【みどり堂】ご注文ありがとうございます（ご注文番号 " + mail.values[SlotOf(Field::Data1)] + "）";
}

std::string GroupedYen(int yen)
{
    // A comma goes before each digit that has a multiple of three digits from it to the end.
    // 1234567 has seven digits, so commas come before the 2nd digit (six left) and the 5th (three
    // left), giving "1,234,567".
    const std::string digits = std::to_string(yen);
    std::string grouped;
    for (std::size_t at = 0; at < digits.size(); ++at) {
        if (at > 0 && (digits.size() - at) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[at];
    }
    return grouped;
}

} // namespace quilla::bench
