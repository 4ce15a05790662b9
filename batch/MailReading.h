#pragma once

#include "batch/BatchMail.h"
#include "batch/BatchRow.h"
#include "core/AnsiCodec.h"
#include "core/CodePageRoundTrip.h"
#include "core/FieldTable.h"
#include "core/PatternLoading.h"
#include "core/ValueShapes.h"
#include "mail/MailIntake.h"

#include <string>

namespace quilla {

// What reading a batch's mails needs of the pattern, worked out once for all
// of them: the pattern, its markers, the shapes it holds its fields to, and
// the code page every mail goes through, as the single export's scratch file
// takes it, with its round trip worked out for every code unit.
struct BatchPattern
{
    BatchPattern(PatternState compiled, MarkerSet markerSet, const AnsiCodec& ansiCodec);

    PatternState pattern;
    MarkerSet markers;
    FieldShapes held;
    const AnsiCodec& codec;
    CodePageRoundTrip roundTrip;
};

// Reads one mail of a batch as the single export would, without its dialogs
// and without the scratch file: the mail's text (TextOfMailBytes), its lines
// through the line file's round trip in memory, both readings and their
// review. The row's status:
//  - 読めない: the source or the mail intake gave no text, with the reason;
//  - 項目なし: the mail is hardly of the sample's kind (the review's
//    OtherKind(), counting only the fields that AbsentFields counts), or a
//    field that AbsentFields counts is empty by its position as well, so
//    neither reading has it;
//  - 要確認: the review has fields to look at (the readings differ, a value is
//    out of its shape, or its place is unsure); `differing` and `outOfShape`
//    (which also holds the unsure ones) say which; the landmark reading is
//    the chosen one, as the single export's default answer;
//  - OK otherwise: both readings give the same values.
// Safe on any thread, when the codec is.
BatchRow ReadBatchMail(const BatchMail& mail, const BatchPattern& pattern);

// Why the mail intake gave no text, in the words of a row's reason ("空のファイルです",
// "読み込めません: <the system's reason>"); empty when it gave one.
std::u16string IntakeProblemText(const MailIntake& intake);

} // namespace quilla
