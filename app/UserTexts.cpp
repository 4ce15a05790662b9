#include "app/UserTexts.h"

#include "core/TextLines.h"
#include "core/Utf8Text.h"

namespace quilla {

namespace {

std::u16string_view StepWords(IoStep step)
{
    switch (step) {
    case IoStep::Create:
        return u"ファイルを作成できません";
    case IoStep::Write:
        return u"ファイルに書き込めません";
    case IoStep::Replace:
        return u"ファイルを置き換えられません";
    case IoStep::Open:
        return u"ファイルを開けません";
    case IoStep::Read:
        return u"ファイルを読み込めません";
    case IoStep::MakeFolder:
        return u"フォルダを作成できません";
    case IoStep::None:
        break;
    }
    return u"ファイルを扱えません";
}

} // namespace

std::u16string CompanionMissingQuestion(int majorVersion)
{
    return u"TelluraVer" + DecimalText(majorVersion) +
           u" がインストールされていません\r\n"
           u"TelluraはOrvanetホームページからダウンロードしていただけます\r\n"
           u"インストールしますか？";
}

std::u16string FailureText(const IoStatus& status)
{
    std::u16string text(StepWords(status.failedStep));
    if (!status.reason.empty()) {
        text += u": ";
        text += FromUtf8(status.reason);
    }
    return text;
}

std::u16string MessageLines(std::initializer_list<std::u16string_view> lines)
{
    return JoinLines(lines);
}

std::u16string QuotedValue(std::u16string_view value)
{
    return u"「" + std::u16string(value) + u"」";
}

std::u16string FieldMovedText(std::int64_t patternLine, std::int64_t mailLine,
                              std::u16string_view quotedValue)
{
    return DecimalText(patternLine) + u"行目ではなく" + DecimalText(mailLine) + u"行目の" +
           std::u16string(quotedValue);
}

std::u16string FieldReboundedText(std::u16string_view quotedValue, std::u16string_view quotedPositional)
{
    return std::u16string(quotedValue) + u"（位置どおりでは" + std::u16string(quotedPositional) + u"）";
}

std::u16string MoreFieldsText(std::int64_t count)
{
    return u"ほか" + DecimalText(count) + u"項目";
}

std::u16string DecimalText(std::int64_t number)
{
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string FirstOfSeveralMails(std::size_t count)
{
    return u"このファイルには " + DecimalText(static_cast<std::int64_t>(count)) +
           u" 通のメールが入っています。最初の 1 通を読み込みました";
}

std::u16string MarkToolTip(std::u16string_view field, std::u16string_view meaning)
{
    return std::u16string(field) + u"（" + std::u16string(meaning) + u"）";
}

} // namespace quilla
