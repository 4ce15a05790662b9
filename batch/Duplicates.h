#pragma once

#include "batch/BatchRow.h"
#include "batch/PositionTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quilla {

// Marks the rows whose mail came earlier in the batch as 重複, naming the
// earlier one in the reason, one row at a time in input order (the batch
// window marks its rows as they arrive):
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
//
// What it keeps of a mail is of one size whatever the mail: the text's hash,
// and a 64-bit digest of the Message-ID beside it, in tables of one block
// each (PositionTable.h), so that the memory and the time a row takes stay
// the same over a batch of any size.
class DuplicateFinder
{
public:
    DuplicateFinder();

    // Looks at the next row of the batch, marking it when it is a duplicate.
    void Mark(BatchRow& row);

private:
    struct IdAndText
    {
        std::uint64_t id;
        std::uint64_t text;

        bool operator==(const IdAndText&) const = default;
    };
    struct Mix
    {
        std::size_t operator()(std::uint64_t key) const;
        std::size_t operator()(const IdAndText& key) const;
    };

    // The position of the first row of each text, and of each Message-ID with each text.
    PositionTable<std::uint64_t, Mix> firstOfText_;
    PositionTable<IdAndText, Mix> firstOfIdAndText_;
};

// DuplicateFinder over all the rows of a batch, in their order.
void MarkDuplicates(std::vector<BatchRow>& rows);

} // namespace quilla
