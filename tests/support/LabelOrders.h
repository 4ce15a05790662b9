#pragma once

// Order mails for the label files' tests, and the label rows each mail gives
// when read alone, as the single export reads it: what a batch's label files
// are held against, whichever way the batch came (the command line or the
// batch window).

#include "core/AnsiCodec.h"
#include "core/FieldExtraction.h"
#include "core/FieldTable.h"
#include "core/LineFile.h"
#include "core/PatternLoading.h"
#include "shipping/LabelRow.h"
#include "shipping/LabelSettings.h"
#include "shipping/PostalCodeList.h"

#include <QString>
#include <ctime>
#include <string>
#include <vector>

namespace quilla::testing {

// The pattern the orders are read with.
inline const std::vector<std::u16string>& LabelOrderPatternLines()
{
    static const std::vector<std::u16string> lines = {
        u"郵便番号：<--郵便番号-->", u"ご住所：<--住所１行目-->", u"お名前：<--氏名１-->",
        u"フリガナ：<--データ１-->", u"電話番号：<--TEL１-->",
    };
    return lines;
}

// A mail's values, in the pattern's order.
struct LabelOrder
{
    std::u16string postalCode;
    std::u16string address;
    std::u16string name;
    std::u16string reading;
    std::u16string phone;

    std::u16string Body() const
    {
        return u"郵便番号：" + postalCode + u"\r\nご住所：" + address + u"\r\nお名前：" + name +
               u"\r\nフリガナ：" + reading + u"\r\n電話番号：" + phone + u"\r\n";
    }
};

inline std::u16string LabelOrderNumberText(int number)
{
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

// The n-th order; `badPostalCode` gives it a postal code of 5 digits.
inline LabelOrder LabelOrderNumber(int number, bool badPostalCode = false)
{
    return {badPostalCode ? u"12345" : u"〒１００－０００１",
            u"東京都千代田区千代田1-" + LabelOrderNumberText(number) + u" サンハイツ101",
            u"山田 " + LabelOrderNumberText(number) + u" 様", u"ヤマダ",
            u"03-1234-" + LabelOrderNumberText(1000 + number)};
}

// An mbox file's bytes with each order as a plain UTF-8 mail of its own.
inline QByteArray LabelOrdersMbox(const std::vector<LabelOrder>& orders)
{
    QByteArray mbox;
    for (std::size_t at = 0; at < orders.size(); ++at) {
        mbox += "From shop@example.jp Fri Mar 15 14:22:00 2024\nFrom: shop@example.jp\nSubject: order\n"
                "Message-ID: <" +
                QByteArray::number(static_cast<qulonglong>(at)) +
                "@example.jp>\nMIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\n"
                "Content-Transfer-Encoding: 8bit\n\n" +
                QString::fromStdU16String(orders[at].Body()).replace("\r\n", "\n").toUtf8() + "\n";
    }
    return mbox;
}

// The shop's settings the tests store: every constant the presets need, and
// データ１ as B2's reading.
inline LabelSettings LabelOrderSettings()
{
    LabelSettings settings;
    settings.constants[ShopConstant::SenderName] = u"クイラ商店";
    settings.constants[ShopConstant::SenderPostalCode] = u"4600008";
    settings.constants[ShopConstant::SenderAddress] = u"愛知県名古屋市中区栄1-2-3";
    settings.constants[ShopConstant::SenderPhone] = u"052-123-4567";
    settings.constants[ShopConstant::ItemName] = u"雑貨";
    settings.constants[ShopConstant::BillingCustomerCode] = u"012345678901";
    settings.constants[ShopConstant::FreightNumber] = u"01";
    settings.readings[static_cast<std::size_t>(Preset::B2)] = Field::Data1;
    return settings;
}

// The time a label file's name gives: PREFIX_YYYYMMDD-HHMM.
inline std::tm TimeOfLabelFileName(const QString& name)
{
    const QString stamp = name.section('_', 1, 1).left(13);
    std::tm time{};
    time.tm_year = stamp.left(4).toInt() - 1900;
    time.tm_mon = stamp.mid(4, 2).toInt() - 1;
    time.tm_mday = stamp.mid(6, 2).toInt();
    time.tm_hour = stamp.mid(9, 2).toInt();
    time.tm_min = stamp.mid(11, 2).toInt();
    return time;
}

// The label rows of the orders as the single export reads each mail alone
// (its text through the line file, cut at the pattern's places), with the
// postal code list the program under test finds, or none.
inline std::vector<LabelRow> LabelRowsOf(Preset preset, const std::vector<LabelOrder>& orders,
                                         const LabelSettings& settings, const std::tm& writtenAt,
                                         const AnsiCodec& codec, const PostalCodeList* postalCodes)
{
    const PatternState pattern = CompilePattern(LabelOrderPatternLines(), BuildMarkers());
    std::vector<LabelRow> rows;
    for (const LabelOrder& order : orders) {
        const FieldValues fields = CutFields(LinesThroughLineFile(order.Body(), codec), pattern);
        rows.push_back(BuildLabelRow(fields, settings.MappingFor(preset), settings.constants, writtenAt,
                                     codec, postalCodes));
    }
    return rows;
}

} // namespace quilla::testing
