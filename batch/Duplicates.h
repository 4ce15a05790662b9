#pragma once

#include "batch/BatchRow.h"

#include <vector>

namespace quilla {

// Marks the rows, in input order, whose mail came earlier in the batch as 重複,
// naming the earlier one in the reason:
//  - a mail with a Message-ID is the same as an earlier one with that
//    Message-ID and the same decoded text (`textHash`); two mails that share
//    a Message-ID but differ in text (a program that reuses them) are told
//    apart by their text, so either may still be a copy of another mail with
//    that text and Message-ID;
//  - a mail without a Message-ID is the same as any earlier one with the same
//    decoded text.
// Two mails with the same text but Message-IDs of their own (a customer who
// orders the same again) are two orders. Rows that could not be read take no
// part.
void MarkDuplicates(std::vector<BatchRow>& rows);

} // namespace quilla
