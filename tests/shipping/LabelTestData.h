#pragma once

#include "core/FieldExtraction.h"
#include "shipping/ShopConstants.h"

#include <ctime>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace quilla::testing {

// A mail's field values, the rest empty.
inline FieldValues Fields(std::initializer_list<std::pair<Field, std::u16string>> values)
{
    FieldValues fields;
    for (const auto& [field, value] : values) {
        fields[field] = value;
    }
    return fields;
}

// A line of a label file with `count` cells, empty but those given by number.
inline std::u16string Line(std::size_t count, const std::map<int, std::u16string>& cells)
{
    std::u16string line;
    for (std::size_t number = 1; number <= count; ++number) {
        line += number == 1 ? u"" : u",";
        if (const auto cell = cells.find(static_cast<int>(number)); cell != cells.end()) {
            line += cell->second;
        }
    }
    return line + u"\r\n";
}

// A shop with every constant set.
inline ShopConstants TestShop()
{
    ShopConstants shop;
    shop[ShopConstant::SenderName] = u"クイラ商店";
    shop[ShopConstant::SenderPostalCode] = u"460-0008";
    shop[ShopConstant::SenderAddress] = u"愛知県名古屋市中区栄1-2-3";
    shop[ShopConstant::SenderPhone] = u"052-123-4567";
    shop[ShopConstant::ItemName] = u"雑貨";
    shop[ShopConstant::BillingCustomerCode] = u"052123456701";
    shop[ShopConstant::FreightNumber] = u"01";
    return shop;
}

// 14 December 2026, 09:05.
inline std::tm TestDay()
{
    std::tm day{};
    day.tm_year = 126;
    day.tm_mon = 11;
    day.tm_mday = 14;
    day.tm_hour = 9;
    day.tm_min = 5;
    return day;
}

} // namespace quilla::testing
