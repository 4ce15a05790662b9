#pragma once

#include "batch/BatchMail.h"
#include "core/FieldExtraction.h"
#include "core/FieldTable.h"
#include "mail/MailIntake.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quilla {

// A row's state, as the batch window and the command line show it.
enum class RowStatus
{
    Ok,            // OK: both readings agree and every value has its field's shape
    NeedsLook,     // 要確認: the readings differ, or a value does not look like its field
    FieldsMissing, // 項目なし: fields the pattern defines were not found
    Duplicate,     // 重複: the same mail came earlier in this batch
    Unreadable,    // 読めない: no mail to read (not a mail, damaged, attachments only ...)
};

// Which of the two readings a row writes.
enum class RowReading
{
    Landmarks,
    Positions,
};

// One mail of a batch, read.
struct BatchRow
{
    std::size_t position = 0; // the mail's order in the batch
    MailSource source;
    RowStatus status = RowStatus::Ok;
    std::u16string reason; // why the row is not OK, in the user's words
    MailHeaders headers;
    FieldValues landmarks;               // the landmark reading's values
    FieldValues positions;               // the positional reading's values
    std::bitset<kFieldCount> differing;  // fields the two readings give otherwise
    std::bitset<kFieldCount> outOfShape; // values that do not look like their field
    RowReading chosen = RowReading::Landmarks;
    // With the Message-ID (headers), what tells this mail from the others: a
    // hash of its decoded text, for mails without one or with one another
    // mail shares.
    std::uint64_t textHash = 0;

    const FieldValues& Written() const { return chosen == RowReading::Landmarks ? landmarks : positions; }
};

} // namespace quilla
