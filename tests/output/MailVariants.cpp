/*
 * Builds test mails from a marked sample in the forms customers' mail programs pass them on:
 * filled in for one customer, quoted under a reply, forwarded under one of six programs' header
 * blocks, double spaced, given a copied header block, or with one text swapped for another. Each
 * function takes a mail and returns a new string, so variants can be nested, as in
 * Forwarded(QuotedReply(Filled(...), ...), ...). Every header line written uses the fixed sender,
 * subject and shop address below.
 */
#include "tests/output/MailVariants.h"

#include "core/FieldTable.h"

#include <algorithm>
#include <stdexcept>

namespace quilla::testing {

namespace {

constexpr std::u16string_view kOriginalSender = u"フォーム通知 <noreply@form-notice.example.jp>";
constexpr std::u16string_view kOriginalSubject = u"新しいお申し込みがありました";
constexpr std::u16string_view kShop = u"shop@example.jp";

void ReplaceAll(std::u16string& text, std::u16string_view what, std::u16string_view by)
{
    // The search resumes after the inserted text, so a `by` that contains `what` is not replaced
    // again: in "a\nb", the \n at 1 becomes \n\n, and the search goes on from 3, so each line end
    // is doubled once.
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + by.size())) {
        text.replace(at, what.size(), by);
    }
}

std::u16string_view WithoutTrailingBlanks(std::u16string_view text)
{
    // Only ASCII spaces are dropped, so the prefix "> " becomes ">" on an empty line.
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::u16string Filled(std::u16string_view markedSample, const FieldValues& values)
{
    const MarkerSet markers = BuildMarkers();
    std::u16string mail(markedSample);
    // The i-th marker from BuildMarkers is replaced by values[i], so the markers and FieldValues
    // must follow the same field order; every occurrence of a marker is filled.
    for (std::size_t field = 0; field < markers.size(); ++field) {
        ReplaceAll(mail, markers[field], values[field]);
    }
    return mail;
}

std::u16string QuotedReply(std::u16string_view mail, std::u16string_view prefix, std::u16string_view reply)
{
    std::u16string text(reply);
    // The attribution line before the quote carries a fixed date and the fixed sender, then a
    // colon.
    text += u"\n\n2024年6月3日(月) 18:40 ";
    text += kOriginalSender;
    text += u":\n";
    std::size_t begin = 0;
    // The loop runs while begin is at most the size, so a mail ending in \n still yields its last,
    // empty line: with the prefix "> ", "a\n" gives "> a\n>\n", and an empty mail gives one quoted
    // empty line.
    while (begin <= mail.size()) {
        const std::size_t end = std::min(mail.find(u'\n', begin), mail.size());
        const std::u16string_view line = mail.substr(begin, end - begin);
        text += line.empty() ? WithoutTrailingBlanks(prefix) : prefix;
        text += line;
        text += u'\n';
        begin = end + 1;
    }
    return text;
}

std::u16string Forwarded(std::u16string_view mail, Forwarding program)
{
    std::u16string text = u"お疲れさまです。\n下記、転送します。対応をお願いします。\n\n";
    // The blocks differ in their separator and header order, and in the empty lines before the
    // mail: Gmail leaves two, Thunderbird three and Outlook one.
    switch (program) {
    case Forwarding::Gmail:
        text += u"---------- Forwarded message ---------\nFrom: ";
        text += kOriginalSender;
        text += u"\nDate: 2024年6月3日(月) 10:12\nSubject: ";
        text += kOriginalSubject;
        text += u"\nTo: <" + std::u16string(kShop) + u">\n\n\n";
        break;
    case Forwarding::ThunderbirdJapanese:
        text += u"-------- 転送メッセージ --------\n件名: \t";
        text += kOriginalSubject;
        text += u"\n日付: \tMon, 3 Jun 2024 10:12:05 +0900\n差出人: \t";
        text += kOriginalSender;
        text += u"\n宛先: \t" + std::u16string(kShop) + u"\n\n\n\n";
        break;
    case Forwarding::ThunderbirdEnglish:
        text += u"-------- Original Message --------\nSubject: \t";
        text += kOriginalSubject;
        text += u"\nDate: \tMon, 3 Jun 2024 10:12:05 +0900\nFrom: \t";
        text += kOriginalSender;
        text += u"\nTo: \t" + std::u16string(kShop) + u"\n\n\n\n";
        break;
    case Forwarding::OutlookJapanese:
        text += u"________________________________\n差出人: ";
        text += kOriginalSender;
        text += u"\n送信日時: 2024年6月3日 10:12\n宛先: " + std::u16string(kShop) + u"\n件名: ";
        text += kOriginalSubject;
        text += u"\n\n";
        break;
    case Forwarding::OutlookEnglish:
        text += u"________________________________\nFrom: ";
        text += kOriginalSender;
        text += u"\nSent: Monday, June 3, 2024 10:12 AM\nTo: " + std::u16string(kShop) + u"\nSubject: ";
        text += kOriginalSubject;
        text += u"\n\n";
        break;
    case Forwarding::OutlookPlainText:
        text += u"-----Original Message-----\nFrom: ";
        text += kOriginalSender;
        text += u"\nSent: Monday, June 3, 2024 10:12 AM\nTo: " + std::u16string(kShop) + u"\nSubject: ";
        text += kOriginalSubject;
        text += u"\n\n";
        break;
    }
    return text + std::u16string(mail);
}

std::u16string DoubleSpaced(std::u16string_view mail)
{
    std::u16string text(mail);
    ReplaceAll(text, u"\n", u"\n\n");
    return text;
}

std::u16string WithHeaderBlock(std::u16string_view mail)
{
    std::u16string text = u"From: ";
    text += kOriginalSender;
    text += u"\nTo: " + std::u16string(kShop) + u"\nSubject: ";
    text += kOriginalSubject;
    // One empty line separates the copied headers from the unchanged mail.
    text += u"\nDate: Mon, 3 Jun 2024 10:12:05 +0900\n\n";
    return text + std::u16string(mail);
}

std::u16string Replaced(std::u16string_view mail, std::u16string_view text, std::u16string_view by)
{
    std::u16string replaced(mail);
    // Only the first occurrence is replaced; when the text is absent, std::invalid_argument is
    // thrown instead of returning the mail unchanged.
    const std::size_t at = replaced.find(text);
    if (at == std::u16string::npos) {
        throw std::invalid_argument("the text to replace is not in the mail");
    }
    replaced.replace(at, text.size(), by);
    return replaced;
}

} // namespace quilla::testing
