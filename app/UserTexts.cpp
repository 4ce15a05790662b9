/*
 * Composes the Japanese messages that the windows and batch output show the user, from fixed
 * phrases and the counts, names and paths passed in. Numbers pass through DecimalText and
 * multi-line messages join with CR LF. Lists use bullets or 、 separators. IoStatus failures become
 * a step phrase plus the UTF-8 reason converted to UTF-16.
 */
#include "app/UserTexts.h"

#include "core/TextLines.h"
#include "core/Utf8Text.h"

namespace quilla {

namespace {

// Maps each failed I/O step to its phrase. None, and any value outside the listed steps, falls
// through to the general phrase after the switch.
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

// Each text on a line of its own, after a bullet.
std::u16string BulletLines(const std::vector<std::u16string>& texts)
{
    std::u16string lines;
    for (const std::u16string& text : texts) {
        // Each item starts with CR LF, so the list begins on a fresh line after the text it is
        // appended to: {"a","b"} gives "\r\n・a\r\n・b".
        lines += u"\r\n・" + text;
    }
    return lines;
}

} // namespace

std::u16string CompanionMissingQuestion(int majorVersion)
{
    return u"TelluraVer" + DecimalText(majorVersion) +
           u" がインストールされていません\r\n"
           u"TelluraはOrvanetホームページからダウンロードしていただけます\r\n"
           u"インストールしますか？";
}

std::u16string LabelChangesText(std::u16string_view format, const std::vector<std::u16string>& changes)
{
    return std::u16string(format) + u" のラベルに書くため、次のように直しました：" + BulletLines(changes);
}

std::u16string LabelProblemsQuestion(std::u16string_view format, const std::vector<std::u16string>& problems,
                                     const std::vector<std::u16string>& changes)
{
    std::u16string text =
        std::u16string(format) + u" のラベルは要確認です。次の所を確かめて下さい：" + BulletLines(problems);
    // The corrected places are listed only when there were any.
    if (!changes.empty()) {
        text += u"\r\n直した所：" + BulletLines(changes);
    }
    // The closing lines spell out what はい and いいえ do before the final question.
    return text + u"\r\nはい：このまま書く\r\nいいえ：何も書かない\r\nこのまま書きますか？";
}

std::u16string MissingConstantsText(std::u16string_view format, const std::vector<std::u16string>& names)
{
    std::u16string text = std::u16string(format) + u" のラベルには次の店の定数が必要です：";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before every name but the first, so {A,B,C} gives A、B、C.
        text += (i == 0 ? u"" : u"、") + names[i];
    }
    return text;
}

std::u16string FailureText(const IoStatus& status)
{
    std::u16string text(StepWords(status.failedStep));
    // An empty reason leaves just the step phrase, with no trailing colon.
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

std::u16string OtherKindText(std::int64_t missing, std::int64_t defined)
{
    // Defined comes before missing in the sentence, though missing is the first parameter.
    return u"このメールは、見本のメールとは別の種類のメールのようです（設定した" + DecimalText(defined) +
           u"項目のうち" + DecimalText(missing) + u"項目が見つかりません）。";
}

std::u16string AtSamplePlaceText(std::u16string_view shownValue)
{
    return u"（見本と同じ位置では" + std::u16string(shownValue) + u"）";
}

std::u16string NotOfShapeText(ValueShape shape)
{
    std::u16string_view name;
    switch (shape) {
    case ValueShape::PostalCode:
        name = u"郵便番号";
        break;
    case ValueShape::Phone:
        name = u"電話番号";
        break;
    case ValueShape::MailAddress:
        name = u"メールアドレス";
        break;
    case ValueShape::Url:
        name = u"URL";
        break;
    case ValueShape::Name:
        name = u"名前";
        break;
    case ValueShape::None:
        break;
    }
    // ValueShape::None leaves the name empty, so the text is the particle and the closing phrase
    // with nothing between them.
    return u"は" + std::u16string(name) + u"の形ではありません";
}

std::u16string BatchProgressText(std::int64_t mails, std::int64_t mailsPerSecond)
{
    return DecimalText(mails) + u"通 読み取り（" + DecimalText(mailsPerSecond) + u"通/秒）";
}

std::u16string BatchInterruptedText(std::int64_t mails, bool toStandardOutput)
{
    const std::u16string count = DecimalText(mails);
    // Both forms give the message in Japanese and English with the same count. They differ in
    // whether rows already went to standard output.
    if (toStandardOutput) {
        return u"中断しました。そこまでの行は標準出力に書きました（読んだメール " + count +
               u"通） / interrupted; the rows up to there went to standard output (mails read: " + count +
               u")";
    }
    return u"中断しました。CSV は書いていません（読んだメール " + count +
           u"通） / interrupted; nothing was written (mails read: " + count + u")";
}

std::u16string BatchLabelSummaryText(std::int64_t written, std::int64_t heldBack)
{
    return u"ラベル: " + DecimalText(written) + u"行を書きました / 要確認で書かなかった行 " +
           DecimalText(heldBack);
}

std::u16string ProposalSummaryText(const std::array<std::int64_t, 3>& byCertainty, std::u16string_view path)
{
    // Counts are listed from index 2 down to 0, each after its word from kCertaintyWords, and the
    // total is their sum: {1,2,4} shows 7 in all, then 4, 2 and 1.
    return u"提案 " + DecimalText(byCertainty[0] + byCertainty[1] + byCertainty[2]) + u"件（" +
           std::u16string(kCertaintyWords[2]) + u" " + DecimalText(byCertainty[2]) + u"・" +
           std::u16string(kCertaintyWords[1]) + u" " + DecimalText(byCertainty[1]) + u"・" +
           std::u16string(kCertaintyWords[0]) + u" " + DecimalText(byCertainty[0]) + u"）: " +
           std::u16string(path);
}

std::u16string DecimalText(std::int64_t number)
{
    // to_string gives ASCII digits (and a minus sign), which widen unit for unit into UTF-16, so
    // -42 becomes u"-42".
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

std::u16string RowShapeDiffersText(std::u16string_view fieldNames)
{
    return u"見本と形が違います：" + std::u16string(fieldNames);
}

std::u16string RowValuesToCheckText(std::u16string_view fieldNames)
{
    return u"値を確かめて下さい：" + std::u16string(fieldNames);
}

std::u16string RowFieldsMissingText(std::u16string_view fieldNames)
{
    return u"見本の項目が見つかりません：" + std::u16string(fieldNames);
}

std::u16string RowDuplicateText(std::size_t earlierNumber)
{
    return DecimalText(static_cast<std::int64_t>(earlierNumber)) + u"通目と同じメールです";
}

std::u16string LayoutMayHaveChangedText(std::int64_t nowPercent, std::int64_t lastPercent)
{
    // The two percentages are shown side by side, then a CR LF and the advice to set the pattern
    // again.
    return u"見本どおりに読めなかったメールが " + DecimalText(nowPercent) + u"% あります（前回は " +
           DecimalText(lastPercent) +
           u"%）。\r\nお店のメールの形が変わったのかもしれません。新しいメールを見本にして、"
           u"データ抽出パターンを設定し直して下さい";
}

std::u16string AtLandmarksText(std::u16string_view shownValue)
{
    return u"（見出しに合わせると" + std::u16string(shownValue) + u"）";
}

std::u16string BatchCsvOverwriteQuestion(std::u16string_view fileName)
{
    return std::u16string(fileName) + u" 上書きしますか？";
}

std::u16string BatchCsvWriteFailed(std::u16string_view fileName)
{
    return std::u16string(fileName) + u" を書き込めませんでした";
}

std::u16string LabelRowsSummaryText(std::int64_t rows, std::int64_t needsLook, std::int64_t included)
{
    // The OK count is derived as rows minus needsLook: 10 rows with 3 to check show OK 7. Included
    // is shown as passed.
    return DecimalText(rows) + u"件: OK " + DecimalText(rows - needsLook) + u" / 要確認 " +
           DecimalText(needsLook) + u" — 書き出す行 " + DecimalText(included);
}

std::u16string LabelFilesWrittenText(const std::vector<std::u16string>& fileNames, std::int64_t written,
                                     std::int64_t leftOut)
{
    std::u16string text = u"デスクトップに書き出しました：";
    for (const std::u16string& name : fileNames) {
        text += u"\r\n" + name;
    }
    text += u"\r\n（" + DecimalText(written) + u"行";
    // Rows left out are mentioned only when the count is positive, so with none the text ends
    // right after the written count.
    if (leftOut > 0) {
        text += u"、書き出さなかった行 " + DecimalText(leftOut);
    }
    return text + u"）";
}

} // namespace quilla
