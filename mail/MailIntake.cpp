#include "mail/MailIntake.h"

#include "core/TextLines.h"
#include "core/WholeFile.h"
#include "mail/HeaderText.h"
#include "mail/HtmlText.h"
#include "mail/MailMessage.h"
#include "mail/OutlookMessage.h"
#include "mail/SystemMailDecoders.h"

#include <QDateTime>
#include <QLatin1StringView>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace quilla {

namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
// How far the header block of a mail is looked at, and the text of any file
// for bytes that no text holds.
constexpr std::size_t kHeaderLinesLookedAt = 200;
constexpr std::size_t kBytesLookedAt = 64 * 1024;

// A header field's line: a name of printable ASCII, then a colon.
bool IsFieldLine(std::string_view text)
{
    const std::size_t colon = text.find(':');
    return colon != 0 && colon != std::string_view::npos &&
           std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](char c) { return c > ' ' && c < 0x7F; });
}

bool IsMailField(std::string_view text)
{
    static constexpr std::array<std::string_view, 10> kMailFields{
        "from",         "to",       "subject",     "date",     "message-id",
        "mime-version", "received", "return-path", "reply-to", "delivered-to"};
    const QLatin1StringView name(text.data(), static_cast<qsizetype>(text.find(':')));
    return std::any_of(kMailFields.begin(), kMailFields.end(), [name](std::string_view field) {
        return name.compare(QLatin1StringView(field.data(), static_cast<qsizetype>(field.size())),
                            Qt::CaseInsensitive) == 0;
    });
}

// One line of `bytes` from `start`, without its line end; `start` moves past it.
std::string_view NextLine(std::string_view bytes, std::size_t& start)
{
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string_view text = bytes.substr(start, end - start);
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    start = end + 1;
    return text;
}

// A mail starts with header fields ("Name: value", continued on lines that
// start with a blank) up to an empty line, and has one of the fields every
// mail has; an mbox file starts with its "From " separator.
bool LooksLikeMail(std::string_view bytes)
{
    if (bytes.starts_with("From ")) {
        return true;
    }
    bool mailField = false;
    std::size_t start = 0;
    for (std::size_t line = 0; line < kHeaderLinesLookedAt && start < bytes.size(); ++line) {
        const std::string_view text = NextLine(bytes, start);
        if (text.empty()) {
            return line > 0 && mailField;
        }
        if (text.front() == ' ' || text.front() == '\t') {
            if (line == 0) {
                return false;
            }
            continue;
        }
        if (!IsFieldLine(text)) {
            return false;
        }
        mailField = mailField || IsMailField(text);
    }
    return mailField;
}

// A header block with one line that breaks its form, set right as mail
// programs read it: a byte order mark or lines of blanks before it, a line
// not indented between two fields (a continuation), no empty line before
// the body (which then starts at the first line that is no field). Nothing
// where the bytes do not start with a header field or have no field every
// mail has.
std::optional<std::string> RepairedHeaderBlock(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
    }
    std::size_t start = 0;
    for (std::size_t next = 0; next < bytes.size();) {
        if (NextLine(bytes, next).find_first_not_of(" \t") != std::string_view::npos) {
            break;
        }
        start = next;
    }
    bytes.remove_prefix(std::min(start, bytes.size()));
    const std::string_view lineEnd = bytes.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    std::string repaired;
    bool mailField = false;
    std::size_t at = 0;
    for (std::size_t line = 0; line < kHeaderLinesLookedAt && at < bytes.size(); ++line) {
        const std::size_t lineStart = at;
        const std::string_view text = NextLine(bytes, at);
        if (text.empty() || (line > 0 && (text.front() == ' ' || text.front() == '\t'))) {
            repaired.append(bytes.substr(lineStart, at - lineStart));
            if (text.empty()) {
                break;
            }
            continue;
        }
        if (IsFieldLine(text)) {
            mailField = mailField || IsMailField(text);
            repaired.append(bytes.substr(lineStart, std::min(at, bytes.size()) - lineStart));
            continue;
        }
        if (line == 0) {
            return std::nullopt;
        }
        std::size_t after = at;
        const std::string_view next = at < bytes.size() ? NextLine(bytes, after) : std::string_view();
        if (IsFieldLine(next) || next.starts_with(' ') || next.starts_with('\t')) {
            repaired += ' '; // a continuation that lost its indent
            repaired.append(bytes.substr(lineStart, at - lineStart));
            continue;
        }
        repaired += lineEnd; // the body, without the empty line before it
        at = lineStart;
        break;
    }
    if (!mailField) {
        return std::nullopt;
    }
    repaired.append(bytes.substr(std::min(at, bytes.size())));
    return repaired;
}

// Text has no NUL and hardly any other control bytes; pictures, programs and
// compressed documents have many.
bool LooksLikeText(std::string_view bytes)
{
    const std::string_view head = bytes.substr(0, kBytesLookedAt);
    if (bytes.find('\0') != std::string_view::npos) {
        return false;
    }
    const auto controls = std::count_if(head.begin(), head.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' && byte != 0x1B &&
               byte != 0x0E && byte != 0x0F;
    });
    return static_cast<std::size_t>(controls) * 100 <= head.size();
}

bool LooksLikeHtml(std::u16string_view text)
{
    const std::size_t start = text.find_first_not_of(u" \t\r\n\uFEFF");
    if (start == std::u16string_view::npos) {
        return false;
    }
    text.remove_prefix(start);
    const QStringView opening(text.data(), static_cast<qsizetype>(text.size()));
    return opening.startsWith(u"<!doctype html", Qt::CaseInsensitive) ||
           opening.startsWith(u"<html", Qt::CaseInsensitive);
}

// Text a Windows editor saved as "Unicode", behind its byte order mark.
std::u16string Utf16Text(std::string_view bytes, bool bigEndian)
{
    QStringDecoder decoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
    const QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return text.toStdU16String();
}

std::u16string TextOf(std::u16string_view decoded, bool html)
{
    return html ? TextOfHtml(QString::fromStdU16String(std::u16string(decoded))) : NormalizeLineEnds(decoded);
}

std::u16string TextOfPart(const BodyPart& part)
{
    const MailCharset charset = CharsetOfBytes(part.bytes, CharsetNamed(part.charset));
    return TextOf(DecodeMailText(part.bytes, charset, SystemMailDecoders(), CarrierOfAddress(part.from)),
                  part.html);
}

// A date as "YYYY-MM-DD HH:MM" in this computer's time, whatever zone and
// form the mail wrote it in: dates of a batch sort and compare as text, and
// read as the mail program shows them.
std::u16string LocalDateText(std::int64_t unixTime)
{
    return QDateTime::fromSecsSinceEpoch(unixTime)
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm"))
        .toStdU16String();
}

MailHeaders HeadersOf(const RawHeaders& raw)
{
    const MailDecoders& decoders = SystemMailDecoders();
    MailHeaders headers;
    headers.from = TextOfHeaderField(raw.from, decoders);
    headers.subject = TextOfHeaderField(raw.subject, decoders);
    // A date the mail writes in a form no program reads stays as it is written.
    headers.date = raw.unixTime ? LocalDateText(*raw.unixTime) : TextOfHeaderField(raw.date, decoders);
    headers.messageId = raw.messageId;
    return headers;
}

MailIntake Refused(IntakeProblem problem, IoStatus status = {})
{
    MailIntake intake;
    intake.problem = problem;
    intake.status = std::move(status);
    return intake;
}

MailIntake TextOfMail(std::string_view bytes)
{
    MailIntake intake;
    const MessageBodies bodies = ReadMessageBodies(bytes);
    intake.messages = bodies.messages;
    intake.headers = HeadersOf(bodies.headers);
    if (bodies.parts.empty()) {
        intake.problem = bodies.encrypted ? IntakeProblem::Encrypted : IntakeProblem::NoTextPart;
        return intake;
    }
    for (const BodyPart& part : bodies.parts) {
        if (!intake.text.empty() && !intake.text.ends_with(kLineEnd)) {
            intake.text += kLineEnd;
        }
        intake.text += TextOfPart(part);
    }
    return intake;
}

std::u16string SenderText(const OutlookMessage& message)
{
    if (message.senderAddress.empty() || message.senderName == message.senderAddress) {
        return message.senderName.empty() ? message.senderAddress : message.senderName;
    }
    if (message.senderName.empty()) {
        return message.senderAddress;
    }
    return message.senderName + u" <" + message.senderAddress + u">";
}

MailIntake TextOfOutlookMessage(std::string_view bytes)
{
    const OutlookMessage message = ReadOutlookMessage(bytes);
    switch (message.problem) {
    case OutlookProblem::None:
        break;
    case OutlookProblem::NotAMessage:
        return Refused(IntakeProblem::NotText);
    case OutlookProblem::Damaged:
    case OutlookProblem::NoReader:
        return Refused(IntakeProblem::OutlookMessage);
    }
    MailIntake intake;
    intake.messages = 1;
    intake.headers.from = SenderText(message);
    intake.headers.subject = message.subject;
    if (message.unixTime) {
        intake.headers.date = LocalDateText(*message.unixTime);
    }
    intake.headers.messageId = message.messageId;
    intake.text = TextOf(message.body, message.html);
    if (intake.text.find_first_not_of(u" \t\r\n") == std::u16string::npos) {
        intake.problem = IntakeProblem::NoTextPart;
        intake.text.clear();
    }
    return intake;
}

MailIntake TextOfTextFile(std::string_view bytes)
{
    MailIntake intake;
    std::u16string decoded;
    if (bytes.starts_with(kUtf16LittleMark) || bytes.starts_with(kUtf16BigMark)) {
        decoded = Utf16Text(bytes.substr(2), bytes.starts_with(kUtf16BigMark));
    } else if (!LooksLikeText(bytes)) {
        intake.problem = IntakeProblem::NotText;
        return intake;
    } else {
        if (bytes.starts_with(kUtf8Mark)) {
            bytes.remove_prefix(kUtf8Mark.size());
        }
        decoded = DecodeMailText(bytes, CharsetOfBytes(bytes, std::nullopt), SystemMailDecoders());
    }
    intake.text = TextOf(decoded, LooksLikeHtml(decoded));
    return intake;
}

} // namespace

MailIntake TextOfMailBytes(std::string_view bytes)
{
    if (bytes.empty()) {
        return Refused(IntakeProblem::Empty);
    }
    if (bytes.starts_with(kCompoundFileSignature)) {
        return TextOfOutlookMessage(bytes);
    }
    if (LooksLikeMail(bytes)) {
        return TextOfMail(bytes);
    }
    // A mail whose header block is a little broken is read as GMime finds it
    // once set right; only where GMime finds no text in it is it text.
    if (const std::optional<std::string> repaired = RepairedHeaderBlock(bytes)) {
        if (MailIntake intake = TextOfMail(*repaired); intake.problem == IntakeProblem::None) {
            return intake;
        }
    }
    return TextOfTextFile(bytes);
}

MailIntake TextOfMailFile(const std::filesystem::path& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestMailFile) {
        return Refused(IntakeProblem::TooLarge);
    }
    std::string bytes;
    if (const IoStatus status = ReadFileContents(path, bytes); !status) {
        return Refused(IntakeProblem::Unreadable, status);
    }
    return TextOfMailBytes(bytes);
}

} // namespace quilla
