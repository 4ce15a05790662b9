#pragma once

#include "core/FieldTable.h"

#include <array>
#include <cstddef>
#include <string>

namespace quilla::bench {

// One order confirmation of the batch benchmarks' shop: the form every mail
// of the generated mbox follows, filled with one customer's values. Text is
// UTF-8; the mail writers encode it as each mail declares.

// The customer fields the form carries, in the order of Quilla's field table
// (the columns of every CSV the batch benchmarks write).
inline constexpr std::array<Field, 10> kOrderFields{
    Field::PostalCode, Field::Address1,    Field::Address2, Field::Name1, Field::Name2,
    Field::Phone1,     Field::MailAddress, Field::Data1,    Field::Data2, Field::Memo1,
};

// The place of `field` in kOrderFields (its size for a field the form lacks).
constexpr std::size_t SlotOf(Field field)
{
    for (std::size_t slot = 0; slot < kOrderFields.size(); ++slot) {
        if (kOrderFields[slot] == field) {
            return slot;
        }
    }
    return kOrderFields.size();
}

struct OrderItem
{
    std::string name;
    int price = 0;
    int quantity = 0;
};

struct OrderMail
{
    std::array<std::string, kOrderFields.size()> values; // by the place of the field in kOrderFields
    std::string payment;
    std::array<OrderItem, 3> items;
    int shipping = 0;
    std::string dateHeader;   // RFC 5322: "Wed, 01 May 2024 09:00:00 +0900"
    std::string fromLineDate; // the mbox separator's: "Wed May  1 09:00:00 2024"
    std::string messageId;    // without the angle brackets
};

// The mail's body: the form with its values, LF line ends.
std::string OrderBody(const OrderMail& mail);

// The pattern a user marks on `mail`: the form with each field's marker in
// place of its value, CR LF line ends as the text box gives them.
std::u16string OrderPattern(const OrderMail& mail);

// The field's name as its marker holds it ("氏名１"), UTF-8: the CSV columns' captions.
std::string_view OrderFieldName(std::size_t slot);

// The subject line, unencoded.
std::string OrderSubject(const OrderMail& mail);

// The shop's name and address, for the From field.
inline constexpr std::string_view kShopName = "みどり堂オンラインショップ";
inline constexpr std::string_view kShopAddress = "shop@midorido.example.jp";

// "12,800" for 12800.
std::string GroupedYen(int yen);

} // namespace quilla::bench
