/*
 * Gives each found value a field. A first pass hands each value the first free field its kind
 * wants. A second pass gives faxes TEL２ only once the phones have had it. A last pass numbers what
 * is left onto データ fields in the mail's order, drops what finds none, and sorts the proposals by
 * field. One Fields object is shared by the first two passes, so a value earlier in the mail wins
 * a contested field.
 */
#include "core/ProposalFields.h"

#include "core/FieldTable.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace quilla {

namespace {

// Records which of the kFieldCount fields are taken. A field once taken is never freed, so each
// field goes to at most one value.
class Fields
{
public:
    // The first of `wanted` that is free, taken; none when all are taken.
    std::optional<std::size_t> Take(std::initializer_list<std::size_t> wanted)
    {
        for (const std::size_t field : wanted) {
            if (!taken_[field]) {
                taken_[field] = true;
                return field;
            }
        }
        return std::nullopt;
    }

private:
    std::array<bool, kFieldCount> taken_{};
};

// Sentinels in target: one marks a value bound for the next free データ field, the other a value that
// is dropped. Both sit at the top of size_t, apart from the field indices.
constexpr std::size_t kToData = static_cast<std::size_t>(-1);
constexpr std::size_t kLeftOut = static_cast<std::size_t>(-2);

} // namespace

std::vector<Proposal> AssignFields(const std::vector<FoundValue>& values)
{
    // When any name comes from a label, names not named by one are dropped and not counted. For
    // example, a labelled 氏名 plus such a name gives names 1, so a reading still gets 氏名２.
    const bool labelledName = std::any_of(values.begin(), values.end(), [](const FoundValue& value) {
        return value.kind == ValueKind::Name && value.byLabel;
    });
    const auto names = std::count_if(values.begin(), values.end(), [labelledName](const FoundValue& value) {
        return value.kind == ValueKind::Name && (value.byLabel || !labelledName);
    });

    Fields fields;
    std::vector<std::size_t> target(values.size(), kToData);
    for (std::size_t at = 0; at < values.size(); ++at) {
        const FoundValue& value = values[at];
        std::optional<std::size_t> field;
        switch (value.kind) {
        case ValueKind::PostalCode:
            field = fields.Take({Field::PostalCode});
            break;
        case ValueKind::Address:
            field = value.continues ? fields.Take({Field::Address2})
                                    : fields.Take({Field::Address1, Field::Address2});
            break;
        case ValueKind::Company:
            field = fields.Take({Field::Address3});
            break;
        case ValueKind::Name:
            if (!value.byLabel && labelledName) {
                target[at] = kLeftOut;
                continue;
            }
            field = fields.Take({Field::Name1, Field::Name2});
            break;
        case ValueKind::Reading:
            // A reading takes 氏名２ only while fewer than two names compete for it. Otherwise field
            // stays empty and the reading keeps kToData.
            if (names < 2) {
                field = fields.Take({Field::Name2});
            }
            break;
        case ValueKind::Phone:
            field = fields.Take({Field::Phone1, Field::Phone2});
            break;
        case ValueKind::MailAddress:
            field = fields.Take({Field::MailAddress});
            break;
        case ValueKind::Url:
            field = fields.Take({Field::Url});
            break;
        case ValueKind::Amount:
            field = fields.Take({Field::Memo1});
            break;
        case ValueKind::FreeText:
            field = fields.Take({Field::Memo2, Field::Memo3, Field::Memo4, Field::Memo5});
            if (!field) {
                target[at] = kLeftOut; // a person has no fifth comment line to mark either
                continue;
            }
            break;
        case ValueKind::Fax: // after the phones, below
        case ValueKind::Data:
        case ValueKind::None:
            break;
        }
        if (field) {
            target[at] = *field;
        }
    }
    // Faxes come after the first pass so that phones get TEL１ and TEL２ first. With two phones, a
    // fax falls back to データ.
    for (std::size_t at = 0; at < values.size(); ++at) {
        if (values[at].kind == ValueKind::Fax) {
            target[at] = fields.Take({Field::Phone2}).value_or(kToData);
        }
    }
    std::vector<Proposal> proposals;
    // データ fields are given out in the mail's order. Once data passes Field::Data10, further
    // kToData values are dropped. For example, with twelve such values, the eleventh and twelfth
    // give no proposal.
    std::size_t data = Field::Data1;
    for (std::size_t at = 0; at < values.size(); ++at) {
        if (target[at] == kLeftOut || (target[at] == kToData && data > Field::Data10)) {
            continue;
        }
        // Copies line, start, length, certainty, evidence and label from the found value; only the
        // field is set here.
        Proposal proposal = values[at].place;
        proposal.field = target[at] == kToData ? data++ : target[at];
        proposals.push_back(std::move(proposal));
    }
    // No two proposals share a field, since each named field is taken once and data only counts
    // up. The sort therefore just puts them in field order.
    std::stable_sort(proposals.begin(), proposals.end(),
                     [](const Proposal& left, const Proposal& right) { return left.field < right.field; });
    return proposals;
}

} // namespace quilla
