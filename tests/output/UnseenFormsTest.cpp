#include "tests/output/UnseenForms.h"

#include "core/TextLines.h"
#include "core/Utf8Text.h"
#include "output/OutputPreparation.h"
#include "tests/output/OutputFixture.h"

#include <iostream>
#include <sstream>

namespace quilla::testing {
namespace {

// The message boxes as a user who presses Enter answers them: the default
// button (はい, or キャンセル where the box makes it the default).
class EnterAnswers final : public UserDialogs
{
public:
    struct Box
    {
        std::u16string text;
        MessageButtons buttons;
    };

    std::vector<Box> shown;

    MessageAnswer Show(std::u16string_view, std::u16string_view text, MessageIcon,
                       MessageButtons buttons) override
    {
        shown.push_back({std::u16string(text), buttons});
        switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Yes;
        case MessageButtons::YesNoCancelDefaultCancel:
            return MessageAnswer::Cancel;
        }
        return MessageAnswer::Ok;
    }
};

// The pattern's lines as the editor saves the marked sample.
std::vector<std::u16string> Lines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find(u'\n', begin), text.size());
        lines.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

// What one mail came to when exported with Enter pressed at every question.
struct Outcome
{
    std::vector<EnterAnswers::Box> asked;
    bool written = false;
    FieldValues values;     // what the output writes
    FieldValues positional; // what the sample's positions alone give
};

// The mail held to the measure: what a person copies, or a question that
// names the field the default answer gets wrong; never a wrong row unasked.
struct Verdict
{
    std::int64_t fields = 0;      // defined fields, on mails of the form's kind
    std::int64_t fieldsRight = 0; // of them, written as a person reads them
    bool right = false;           // the whole mail, after the default answer
    bool wrongUnasked = false;    // a wrong row written without a question
    std::vector<std::string> faults;
};

bool Names(const std::u16string& question, Field field, const MarkerSet& markers)
{
    return question.find(u"　" + std::u16string(MarkerName(markers[field])) + u"：") != std::u16string::npos;
}

Verdict Judge(const FormMail& mail, const Outcome& outcome, const PatternState& pattern,
              const MarkerSet& markers)
{
    Verdict verdict;
    const bool asked = !outcome.asked.empty();
    const std::u16string question = asked ? outcome.asked.front().text : std::u16string();
    const auto fault = [&](const std::string& text) { verdict.faults.push_back(text); };
    if (outcome.asked.size() > 1) {
        fault("asked more than once");
    }
    if (mail.kind == MailKind::OtherKind) {
        verdict.right = asked && outcome.asked.front().buttons == MessageButtons::YesNoCancelDefaultCancel;
        if (!verdict.right) {
            fault(asked ? "asked without キャンセル as the default: " + ToUtf8(question) : "not asked");
        }
        return verdict;
    }
    if (mail.kind == MailKind::SampleShape && asked) {
        fault("asked about a mail of the sample's shape: " + ToUtf8(question));
    }
    if (!outcome.written) {
        fault("nothing written by default: " + ToUtf8(question));
    }
    if (mail.kind == MailKind::SampleShape && outcome.values != outcome.positional) {
        fault("not written as the positions cut it");
    }
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        if (!pattern.IsDefined(field)) {
            continue;
        }
        ++verdict.fields;
        const std::u16string& got = outcome.values[field];
        const bool right = outcome.written && got == mail.reading[field];
        verdict.fieldsRight += right ? 1 : 0;
        const std::string name = ToUtf8(MarkerName(markers[field]));
        if (!right && outcome.written) {
            const std::string wrong =
                name + ": expected \"" + ToUtf8(mail.reading[field]) + "\", got \"" + ToUtf8(got) + "\"";
            if (!asked) {
                verdict.wrongUnasked = true;
                fault("written wrong without a question: " + wrong);
            } else if (!Names(question, static_cast<Field>(field), markers)) {
                fault("the question does not name " + wrong + "; it says: " + ToUtf8(question));
            }
        }
    }
    for (const Field misfit : mail.misfits) {
        if (!Names(question, misfit, markers)) {
            fault("a value out of its field's shape is not asked about: " +
                  ToUtf8(MarkerName(markers[misfit])));
        }
    }
    verdict.right = verdict.fieldsRight == verdict.fields;
    return verdict;
}

struct MailCase
{
    const FormLayout* layout;
    const FormMail* mail;
    std::string name;
};

// gtest names a failing case by its layout and variation rather than its bytes.
void PrintTo(const MailCase& tried, std::ostream* out)
{
    *out << tried.name;
}

std::vector<MailCase> AllMails()
{
    std::vector<MailCase> cases;
    for (const FormLayout& layout : UnseenForms()) {
        for (const FormMail& mail : layout.mails) {
            cases.push_back({&layout, &mail, layout.name + "_" + mail.name});
        }
    }
    return cases;
}

class UnseenFormsTest : public OutputFixture
{
protected:
    // Exports the mail as the main window does, with the layout's pattern.
    Outcome exported(const FormLayout& layout, const FormMail& mail)
    {
        usePattern(Lines(layout.markedSample));
        answers.shown.clear();
        Outcome outcome;
        outcome.written = PrepareOutput(byEnter, ToCrLf(mail.text), OutputKind::CsvExport);
        outcome.asked = answers.shown;
        outcome.values = state.FieldValue;
        outcome.positional = CutFields(state.MailLines, state.Pattern);
        return outcome;
    }

    Verdict judged(const FormLayout& layout, const FormMail& mail)
    {
        return Judge(mail, exported(layout, mail), state.Pattern, state.Markers);
    }

    EnterAnswers answers;
    OutputContext byEnter{state, platform, answers, mainWindow};
};

class UnseenFormMailTest : public UnseenFormsTest, public ::testing::WithParamInterface<MailCase>
{
};

TEST_P(UnseenFormMailTest, ReadAsAPersonReadsItOrAskedAboutTheFieldItGetsWrong)
{
    const Verdict verdict = judged(*GetParam().layout, *GetParam().mail);
    std::ostringstream faults;
    for (const std::string& fault : verdict.faults) {
        faults << "\n  " << fault;
    }
    EXPECT_TRUE(verdict.faults.empty()) << faults.str();
}

INSTANTIATE_TEST_SUITE_P(Forms, UnseenFormMailTest, ::testing::ValuesIn(AllMails()), CaseName());

// The rates the reading is held to on forms it was not written against.
TEST_F(UnseenFormsTest, RatesAfterTheDefaultAnswer)
{
    std::int64_t fields = 0;
    std::int64_t fieldsRight = 0;
    std::int64_t mails = 0;
    std::int64_t mailsRight = 0;
    std::int64_t wrongUnasked = 0;
    for (const MailCase& tried : AllMails()) {
        const Outcome o = exported(*tried.layout, *tried.mail);
        const Verdict verdict = Judge(*tried.mail, o, state.Pattern, state.Markers);
        std::cout << "== " << tried.name << " asked=" << o.asked.size()
                  << " buttons=" << (o.asked.empty() ? -1 : static_cast<int>(o.asked.front().buttons))
                  << " written=" << o.written << "\n"
                  << (o.asked.empty() ? std::string() : ToUtf8(o.asked.front().text)) << "\n";
        fields += verdict.fields;
        fieldsRight += verdict.fieldsRight;
        ++mails;
        mailsRight += verdict.right ? 1 : 0;
        wrongUnasked += verdict.wrongUnasked ? 1 : 0;
    }
    std::cout << "fields right " << fieldsRight << "/" << fields << ", mails right " << mailsRight << "/"
              << mails << ", written wrong without a question " << wrongUnasked << "\n";
    EXPECT_GE(fieldsRight * 100, fields * 97);
    EXPECT_GE(mailsRight * 100, mails * 95);
    EXPECT_EQ(wrongUnasked, 0);
}

} // namespace
} // namespace quilla::testing
