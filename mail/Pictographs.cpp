#include "mail/Pictographs.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace quilla {

namespace {

constexpr std::u16string_view kGeta = u"〓";

// One line of Unicode's EmojiSources.txt: the Unicode character (or a
// keycap or flag of two), then its DoCoMo, KDDI and SoftBank Shift_JIS codes,
// 0 where that carrier has none.
struct SourceRow
{
    std::array<char32_t, 2> points;
    std::array<std::uint16_t, 3> codes;
};

constexpr SourceRow kSourceRows[] = {
#include "CarrierPictographs.inc"
};

std::u16string Utf16Of(const std::array<char32_t, 2>& points)
{
    std::u16string text;
    for (const char32_t point : points) {
        if (point == 0) {
            continue;
        }
        if (point < 0x10000) {
            text.push_back(static_cast<char16_t>(point));
        } else {
            text.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        }
    }
    return text;
}

using CodeTable = std::unordered_map<unsigned, std::u16string>;

struct Tables
{
    std::array<CodeTable, 3> byCarrier; // DoCoMo, KDDI, SoftBank
    // The carriers' codes read without knowing the carrier: the pictograph
    // they all agree on, or "〓" where two give the code different meanings.
    CodeTable anyCarrier;
};

const Tables& PictographTables()
{
    static const Tables tables = [] {
        Tables made;
        for (const SourceRow& row : kSourceRows) {
            const std::u16string text = Utf16Of(row.points);
            for (std::size_t carrier = 0; carrier < row.codes.size(); ++carrier) {
                if (row.codes[carrier] != 0) {
                    made.byCarrier[carrier].emplace(row.codes[carrier], text);
                }
            }
        }
        for (const CodeTable& table : made.byCarrier) {
            for (const auto& [code, text] : table) {
                const auto [known, fresh] = made.anyCarrier.emplace(code, text);
                if (!fresh && known->second != text) {
                    known->second = std::u16string(kGeta);
                }
            }
        }
        return made;
    }();
    return tables;
}

std::u16string_view Lookup(const CodeTable& table, unsigned code)
{
    const auto found = table.find(code);
    return found == table.end() ? kGeta : std::u16string_view(found->second);
}

const CodeTable& TableOf(PhoneCarrier carrier)
{
    const Tables& tables = PictographTables();
    switch (carrier) {
    case PhoneCarrier::Docomo:
        return tables.byCarrier[0];
    case PhoneCarrier::Kddi:
        return tables.byCarrier[1];
    case PhoneCarrier::SoftBank:
        return tables.byCarrier[2];
    case PhoneCarrier::Unknown:
        break;
    }
    return tables.anyCarrier;
}

// au writes its handset codes into mails with other leads, as KDDI's list of
// pictographs gives each one's mail code beside its handset code: F6 as EB,
// F7 as EC, F3 as ED, F4 as EE; the trail byte stays.
unsigned HandsetCodeOfKddiMailCode(unsigned code)
{
    static constexpr std::array<unsigned, 4> kHandsetLeads{0xF6, 0xF7, 0xF3, 0xF4};
    return (kHandsetLeads[(code >> 8) - 0xEB] << 8) | (code & 0xFF);
}

bool IsSoftBankCode(unsigned code)
{
    return (code >= 0xFB41 && code <= 0xFB8D) || (code >= 0xFBA1 && code <= 0xFBD7);
}

bool EndsWithDomain(std::string_view domain, std::string_view known)
{
    return domain == known || (domain.size() > known.size() && domain.ends_with(known) &&
                               domain[domain.size() - known.size() - 1] == '.');
}

} // namespace

PhoneCarrier CarrierOfAddress(std::string_view from)
{
    // The address between angle brackets where there are any: a display name
    // may hold an "@" of its own.
    if (const std::size_t open = from.rfind('<'); open != std::string_view::npos) {
        from.remove_prefix(open + 1);
        from = from.substr(0, from.find('>'));
    }
    const std::size_t at = from.rfind('@');
    if (at == std::string_view::npos) {
        return PhoneCarrier::Unknown;
    }
    std::string domain;
    for (const char c : from.substr(at + 1)) {
        if (c == '>' || c == ' ' || c == '\t' || c == ')' || c == ',' || c == ';' || c == '"') {
            break;
        }
        domain.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    static constexpr std::array<std::pair<std::string_view, PhoneCarrier>, 7> kDomains{{
        {"docomo.ne.jp", PhoneCarrier::Docomo},
        {"ezweb.ne.jp", PhoneCarrier::Kddi},
        {"au.com", PhoneCarrier::Kddi},
        {"softbank.ne.jp", PhoneCarrier::SoftBank},
        {"i.softbank.jp", PhoneCarrier::SoftBank},
        {"vodafone.ne.jp", PhoneCarrier::SoftBank},
        {"disney.ne.jp", PhoneCarrier::SoftBank},
    }};
    for (const auto& [known, carrier] : kDomains) {
        if (EndsWithDomain(domain, known)) {
            return carrier;
        }
    }
    return PhoneCarrier::Unknown;
}

PhoneCarrier CarrierOfCode(unsigned code)
{
    switch (code >> 8) {
    case 0xEB:
    case 0xEC:
    case 0xF3:
    case 0xF4:
    case 0xF6:
        return PhoneCarrier::Kddi;
    case 0xF8:
        return PhoneCarrier::Docomo;
    default:
        return PhoneCarrier::Unknown;
    }
}

std::u16string_view Pictograph(PhoneCarrier carrier, unsigned code)
{
    const unsigned lead = code >> 8;
    if (lead == 0xEB || lead == 0xEC || ((lead == 0xED || lead == 0xEE) && carrier == PhoneCarrier::Kddi)) {
        return Lookup(TableOf(PhoneCarrier::Kddi), HandsetCodeOfKddiMailCode(code));
    }
    if (lead >= 0xF0 && lead <= 0xF9) {
        return Lookup(TableOf(carrier), code);
    }
    if (carrier == PhoneCarrier::SoftBank && IsSoftBankCode(code)) {
        return Lookup(TableOf(carrier), code);
    }
    return {};
}

} // namespace quilla
