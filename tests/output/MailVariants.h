#pragma once

#include "core/FieldExtraction.h"

#include <string>
#include <string_view>

namespace quilla::testing {

// What customers' mail programs make of a form's mail before it reaches the
// text box. Texts here end their lines with "\n", as the text box holds them.

// The form's mail for one customer: the marked sample with each marker
// replaced by that customer's value. Of the sample's shape by construction.
std::u16string Filled(std::u16string_view markedSample, const FieldValues& values);

// A reply written above the mail, the line a mail program writes before what
// it quotes, and the mail with `prefix` before each of its lines (an empty
// line gets the prefix without its trailing blanks, as mail programs write
// it). Quoting a quoted reply again gives the nested prefixes ("> > ").
std::u16string QuotedReply(std::u16string_view mail, std::u16string_view prefix, std::u16string_view reply);

enum class Forwarding
{
    Gmail,               // "---------- Forwarded message ---------"
    ThunderbirdJapanese, // "-------- 転送メッセージ --------"
    ThunderbirdEnglish,  // "-------- Original Message --------"
    OutlookJapanese,     // 差出人: / 送信日時: / 宛先: / 件名:
    OutlookEnglish,      // From: / Sent: / To: / Subject:
    OutlookPlainText,    // "-----Original Message-----", then From: / Sent: / To: / Subject:
};

// The mail forwarded by a mail program: the forwarder's note, the program's
// block naming the original sender, date and subject, then the mail.
std::u16string Forwarded(std::u16string_view mail, Forwarding program);

// The mail with an empty line after each of its lines, as a mail program
// that turns a mail's HTML back into text writes its paragraphs.
std::u16string DoubleSpaced(std::u16string_view mail);

// The mail with the header lines a mail program copies above the body.
std::u16string WithHeaderBlock(std::u16string_view mail);

// The mail with one text put in place of another, which must occur in it.
std::u16string Replaced(std::u16string_view mail, std::u16string_view text, std::u16string_view by);

} // namespace quilla::testing
