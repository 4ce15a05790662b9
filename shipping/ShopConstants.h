#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quilla {

// The shop's own settings that a label takes, by the names docs/carriers.md
// gives them.
enum class ShopConstant
{
    SenderName,          // ご依頼主名
    SenderPostalCode,    // ご依頼主郵便番号
    SenderAddress,       // ご依頼主住所
    SenderBuilding,      // ご依頼主建物名
    SenderPhone,         // ご依頼主電話番号
    ItemName,            // 品名
    BillingCustomerCode, // 請求先顧客コード (B2)
    BillingClassCode,    // 請求先分類コード (B2)
    FreightNumber,       // 運賃管理番号 (B2)
    SlipKind,            // 送り状種別 (ゆうパックプリントR)
};
inline constexpr std::size_t kShopConstantCount = 10;

// Each constant's name, as the settings and the rows' messages show it.
inline constexpr std::array<std::u16string_view, kShopConstantCount> kShopConstantNames = {
    u"ご依頼主名", u"ご依頼主郵便番号", u"ご依頼主住所",     u"ご依頼主建物名", u"ご依頼主電話番号",
    u"品名",       u"請求先顧客コード", u"請求先分類コード", u"運賃管理番号",   u"送り状種別",
};

// The shop's values, empty until set; 送り状種別 starts as the ゆうパック
// form the carrier's exporters use.
struct ShopConstants
{
    std::array<std::u16string, kShopConstantCount> values = DefaultValues();

    const std::u16string& operator[](ShopConstant constant) const
    {
        return values[static_cast<std::size_t>(constant)];
    }
    std::u16string& operator[](ShopConstant constant) { return values[static_cast<std::size_t>(constant)]; }

    static std::array<std::u16string, kShopConstantCount> DefaultValues()
    {
        std::array<std::u16string, kShopConstantCount> defaults;
        defaults[static_cast<std::size_t>(ShopConstant::SlipKind)] = u"1100780";
        return defaults;
    }
};

} // namespace quilla
