/*
 * Builds the table of forms the pattern proposal is scored on and does the scoring. Forms come
 * either from folders on disk, read as UTF-8, or from the unseen-form layouts, filled once per
 * customer. MeasureForm proposes a pattern from the first few mails. It then locates, in the first
 * mail, each value the person marked, by laying the pattern's fixed text over that mail's lines.
 * Finally it counts exact matches of place and field, and proposals that stray onto fixed text.
 */
#include "tests/proposal/FormTable.h"

#include "core/PatternLandmarks.h"
#include "core/PatternLoading.h"
#include "core/PatternProposal.h"
#include "core/Utf8Text.h"
#include "tests/output/MailVariants.h"
#include "tests/output/UnseenForms.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quilla {

namespace {

std::u16string ReadText(const std::filesystem::path& path)
{
    // Read in binary so line ends reach FromUtf8 untouched, leaving line splitting to
    // MailTextLines.
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return FromUtf8(bytes.str());
}

// A value's position in the first mail: zero-based line, start unit and length in UTF-16 units;
// equality compares all three.
struct Place
{
    std::size_t line;
    std::size_t start;
    std::size_t length;

    bool operator==(const Place&) const = default;
};

// Where each field the person marks stands in the first mail: the pattern
// line's fixed text around its markers, found in the mail's line.
std::vector<std::pair<std::size_t, Place>> MarkedPlaces(const std::vector<std::u16string>& patternLines,
                                                        const std::vector<std::u16string>& mailLines,
                                                        const MarkerSet& markers)
{
    const PatternState pattern = CompilePattern(patternLines, markers);
    std::vector<std::pair<std::size_t, Place>> places;
    const std::vector<PatternLineShape> shapes = ShapePatternLines(pattern, markers);
    // Lines beyond the shorter of the pattern and the mail are never compared, so they contribute
    // no marked places.
    for (std::size_t line = 0; line < shapes.size() && line < mailLines.size(); ++line) {
        const PatternLineShape& shape = shapes[line];
        const std::u16string_view mail = mailLines[line];
        std::size_t at = shape.LeadIn().size();
        for (std::size_t slot = 0; slot < shape.slots.size(); ++slot) {
            const std::u16string_view fixed = shape.FixedAfter(slot);
            const bool last = slot + 1 == shape.slots.size();
            // The last slot runs up to the line's trailing fixed text, counted from the line's
            // end; earlier slots end at the next match of their fixed text. With a lead-in of 4
            // units, trailing fixed text of 2 and an 8-unit mail line, the value is start 4,
            // length 2.
            const std::size_t end = last ? mail.size() - fixed.size() : mail.find(fixed, at);
            places.push_back({shape.slots[slot].field, {line, at, end - at}});
            // The next slot's search starts past this fixed text, so a repeat of it inside an
            // earlier value cannot be matched.
            at = end + fixed.size();
        }
    }
    return places;
}

} // namespace

std::vector<Form> LoadForms(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_directory()) {
            folders.push_back(entry.path());
        }
    }
    // directory_iterator gives no order, so sorting makes the table's order, and any reported form
    // order, repeatable.
    std::sort(folders.begin(), folders.end());
    std::vector<Form> forms;
    for (const std::filesystem::path& path : folders) {
        Form form{path.filename().string(), {}, ReadText(path / "pattern.txt")};
        // Mails are numbered from 1 and the first missing number ends the list, so a gap hides
        // every later mail.
        for (int mail = 1; std::filesystem::exists(path / ("mail" + std::to_string(mail) + ".txt")); ++mail) {
            form.mails.push_back(ReadText(path / ("mail" + std::to_string(mail) + ".txt")));
        }
        forms.push_back(std::move(form));
    }
    return forms;
}

std::vector<Form> UnseenFormsTable()
{
    std::vector<Form> forms;
    for (const testing::FormLayout& layout : testing::UnseenForms()) {
        Form form{layout.name, {}, layout.markedSample};
        std::vector<std::u16string> customers;
        for (const testing::FormMail& mail : layout.mails) {
            const std::u16string& customer = mail.reading[Field::Name1];
            // Mails of another kind, a sixth mail, and a customer (by Name1) already taken are all
            // skipped, giving one mail a customer, at most five.
            if (mail.kind == testing::MailKind::OtherKind || form.mails.size() == 5 ||
                std::find(customers.begin(), customers.end(), customer) != customers.end()) {
                continue;
            }
            customers.push_back(customer);
            form.mails.push_back(testing::Filled(layout.markedSample, mail.reading));
        }
        forms.push_back(std::move(form));
    }
    return forms;
}

FormScore MeasureForm(const Form& form, std::size_t mails, const MarkerSet& markers)
{
    FormScore score;
    score.mailsUsed = std::min(mails, form.mails.size());
    const std::vector<std::u16string> used(form.mails.begin(),
                                           form.mails.begin() + static_cast<std::ptrdiff_t>(score.mailsUsed));
    const std::vector<Proposal> proposals = ProposePattern(used);
    // The form needs at least one mail: the marked places are always taken from the first.
    const std::vector<std::u16string> mailLines = MailTextLines(form.mails.front());
    const auto marked = MarkedPlaces(MailTextLines(form.pattern), mailLines, markers);
    score.marked = marked.size();
    for (const auto& [field, place] : marked) {
        for (const Proposal& proposal : proposals) {
            // Only an exact match of line, start and length counts; every proposal at that place
            // adds to rightPlace.
            if (Place{proposal.line, proposal.start, proposal.length} == place) {
                ++score.rightPlace;
                score.right += proposal.field == field ? 1 : 0;
            }
        }
    }
    for (const Proposal& proposal : proposals) {
        // Over fixed text: a unit of the proposal that no marked value covers.
        for (std::size_t unit = proposal.start; unit < proposal.start + proposal.length; ++unit) {
            const bool inValue = std::any_of(marked.begin(), marked.end(), [&](const auto& entry) {
                const Place& place = entry.second;
                return place.line == proposal.line && unit >= place.start &&
                       unit < place.start + place.length;
            });
            if (!inValue) {
                ++score.onFixedText;
                break;
            }
        }
    }
    return score;
}

} // namespace quilla
