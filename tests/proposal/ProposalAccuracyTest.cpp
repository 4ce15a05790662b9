// The pattern proposal held to its targets on the table of forms: with three
// mails, nine in ten of the fields a person marks proposed right and nothing
// proposed over fixed text; with one mail, seven in ten.

#include "tests/proposal/FormTable.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

const MarkerSet markers = BuildMarkers();

struct Totals
{
    std::size_t marked = 0;
    std::size_t right = 0;
    std::size_t onFixedText = 0;
};

Totals Measure(std::size_t mails)
{
    Totals totals;
    for (const Form& form : LoadForms(QUILLA_PROPOSAL_FORMS)) {
        const FormScore score = MeasureForm(form, mails, markers);
        totals.marked += score.marked;
        totals.right += score.right;
        totals.onFixedText += score.onFixedText;
    }
    return totals;
}

TEST(ProposalAccuracyTest, TheTableHasTwelveFormsOfThreeToFiveMails)
{
    const std::vector<Form> forms = LoadForms(QUILLA_PROPOSAL_FORMS);
    EXPECT_GE(forms.size(), 12u);
    for (const Form& form : forms) {
        EXPECT_GE(form.mails.size(), 3u) << form.name;
        EXPECT_LE(form.mails.size(), 5u) << form.name;
        EXPECT_GT(MeasureForm(form, 1, markers).marked, 3u) << form.name;
    }
}

TEST(ProposalAccuracyTest, ThreeMailsProposeNineInTenRightAndNothingOnFixedText)
{
    const Totals totals = Measure(3);
    EXPECT_GE(totals.right * 10, totals.marked * 9) << totals.right << " of " << totals.marked;
    EXPECT_EQ(totals.onFixedText, 0u);
}

TEST(ProposalAccuracyTest, OneMailProposesSevenInTenRight)
{
    const Totals totals = Measure(1);
    EXPECT_GE(totals.right * 10, totals.marked * 7) << totals.right << " of " << totals.marked;
}

} // namespace
} // namespace quilla
