#pragma once

#include "core/FieldExtraction.h"
#include "core/FieldTable.h"

#include <string>
#include <vector>

namespace quilla::testing {

// Forms the reading was not written against: for each, the sample as a shop
// owner marked it, and the mails its customers send, each with what a person
// copies out of it. The measure the reading is held to is in
// UnseenFormsTest.cpp.

enum class MailKind
{
    SampleShape, // the sample's lines with other values: never asked about
    Reshaped,    // lines left out or added, quoted, forwarded, under headers
    OtherKind,   // a mail of another kind than the sample
};

struct FormMail
{
    std::string name;
    std::u16string text; // as the text box holds it
    MailKind kind;
    FieldValues reading; // what a person copies; unused for a mail of another kind
    // Fields whose value does not look like what the pattern says the field
    // holds: the question must name them.
    std::vector<Field> misfits = {};
};

struct FormLayout
{
    std::string name;
    std::u16string markedSample;
    std::vector<FormMail> mails;
};

const std::vector<FormLayout>& UnseenForms();

} // namespace quilla::testing
