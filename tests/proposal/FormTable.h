#pragma once

// The table of forms the pattern proposal is measured on: per form, mails of
// different customers (mail1.txt, mail2.txt …, UTF-8) and the pattern a person
// marks on the first (pattern.txt).

#include "core/FieldTable.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace quilla {

struct Form
{
    std::string name;
    std::vector<std::u16string> mails;
    std::u16string pattern;
};

// The forms of `folder`, in name order.
std::vector<Form> LoadForms(const std::filesystem::path& folder);

// The forms the landmark reading is tested on (tests/output/UnseenForms.h),
// written and marked for it, by their own ways of marking (a comment from
// メモ１行目 where there is no amount, 円 in the value): per form, the marked
// sample filled with each of its customers' readings, one mail a customer,
// at most five.
std::vector<Form> UnseenFormsTable();

struct FormScore
{
    std::size_t marked = 0;      // fields the person marks
    std::size_t right = 0;       // of them, proposed with the same field at the same place
    std::size_t rightPlace = 0;  // of them, proposed at the same place, with any field
    std::size_t onFixedText = 0; // proposals over text the person left as fixed
    std::size_t mailsUsed = 0;
};

// Proposes from the first `mails` mails of the form (all it has, if fewer)
// and holds the proposals against the person's pattern: a place is the line,
// start and length of the value in the first mail.
FormScore MeasureForm(const Form& form, std::size_t mails, const MarkerSet& markers);

} // namespace quilla
