#pragma once

#include "core/IoStatus.h"
#include "core/ValueShapes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quilla {

// Every text Quilla shows in a message box, in Japanese: titles, questions,
// warnings, button labels, and the words put before a system's reason for a
// failure. The system's own reason is shown as the system gives it.

// Titles: each window's caption, and the two boxes with titles of their own.
inline constexpr std::u16string_view kMainCaption = u"Quilla";
inline constexpr std::u16string_view kEditorCaption = u"Quilla -設定";
inline constexpr std::u16string_view kCsvTitle = u"CSV出力";
inline constexpr std::u16string_view kCompanionTitle = u"[Orvanetアプリ]";

// Buttons, as Japanese Windows labels them; "&" marks the key that answers.
inline constexpr std::u16string_view kYesButton = u"はい(&Y)";
inline constexpr std::u16string_view kNoButton = u"いいえ(&N)";
inline constexpr std::u16string_view kOkButton = u"OK";
inline constexpr std::u16string_view kCancelButton = u"キャンセル";

// Start-up.
inline constexpr std::u16string_view kNoPatternQuestion = u"先にデータ抽出パターンの設定を行う必要があります";
inline constexpr std::u16string_view kDataFolderFailed = u"データフォルダを作成できませんでした";
inline constexpr std::u16string_view kUnusableFolderPath =
    u"フォルダのパスに Quilla が扱えない文字（「\uFFFD」の所）があるため、起動できません";
inline constexpr std::u16string_view kInstallFolderLabel = u"Quilla のあるフォルダ：";
inline constexpr std::u16string_view kDataFolderLabel = u"データフォルダ：";
inline constexpr std::u16string_view kMoveInstallFolder =
    u"扱える文字だけの名前のフォルダに Quilla を移してから、もう一度起動して下さい";
inline constexpr std::u16string_view kRenameDataFolder =
    u"扱える文字だけの名前のフォルダをデータフォルダの場所にしてから、もう一度起動して下さい";
inline constexpr std::u16string_view kCodePageMissing =
    u"このシステムには文字コード（シフトJIS、コードページ 932）の変換がないため、起動できません";
inline constexpr std::u16string_view kAddCodePage =
    u"システムに日本語の文字コード変換を加えてから、もう一度起動して下さい";

// The pattern editor.
inline constexpr std::u16string_view kSaveQuestion = u"この設定を保存し有効にしますか？";
inline constexpr std::u16string_view kDropSampleFirst =
    u"先にサンプルメールをドラッグ＆ドロップして下さい\r\n詳しくは説明書をご覧下さい";
inline constexpr std::u16string_view kSaveFailed = u"設定を保存できませんでした";

// A file or a mail program's mail dropped or pasted into a text box.
inline constexpr std::u16string_view kNotMailOrText =
    u"このファイルはメールでもテキストでもないため、読み込めません\r\nメール（.eml）、メールボックス（mbox）、テキスト（.txt）、HTMLのファイルを読み込めます";
// An Outlook message whose compound file is damaged (or libgsf is missing).
inline constexpr std::u16string_view kOutlookMessageFile =
    u"この Outlook のメッセージ（.msg）は読み込めませんでした（ファイルが壊れているかもしれません）\r\nOutlook でメールを開いて本文をコピーし、貼り付けて下さい";
inline constexpr std::u16string_view kEmptyFile = u"ファイルが空です";
inline constexpr std::u16string_view kNoTextInMail =
    u"このメールには読める本文がありません（添付ファイルだけのメールです）";
inline constexpr std::u16string_view kFileTooLarge = u"ファイルが大きすぎるため読み込めません（64MB まで）";
inline constexpr std::u16string_view kFileUnreadable = u"ファイルを読み込めませんでした";
inline constexpr std::u16string_view kMailInMailProgram =
    u"メールソフトの中のメールは、この形では受け取れません\r\nメールをファイル（.eml）に保存してそのファイルをドロップするか、本文をコピーして貼り付けて下さい";
inline constexpr std::u16string_view kOnlyFirstFile =
    u"ファイルが複数あります。最初のファイルだけを読み込みました";

// "The file holds <count> mails; the first one was read."
std::u16string FirstOfSeveralMails(std::size_t count);

// What both outputs need first.
inline constexpr std::u16string_view kSetUpPatternFirst =
    u"先にデータ抽出パターン設定を行って下さい\r\n画面右上の[？]ボタンをクリックすると設定できます";
inline constexpr std::u16string_view kDropMailFirst = u"先にメールをドラッグ＆ドロップして下さい";
inline constexpr std::u16string_view kDropOrPasteMailFirst =
    u"先にメールをドラッグ＆ドロップまたは、本文を貼り付けて下さい";
inline constexpr std::u16string_view kScratchFailed = u"メールを一時ファイルに書き込めませんでした";

// Before an output, when the mail's shape differs from the sample's, a value
// does not look like its field, or the landmarks disagree (ReadingDifferences.h).
inline constexpr std::u16string_view kReadingsDiffer =
    u"このメールは見本のメールと形が違います。次の項目を確かめて下さい。";
inline constexpr std::u16string_view kValuesToCheck = u"このメールの次の項目を確かめて下さい。";
// "This mail seems to be of another kind than the sample: <missing> of the
// <defined> fields set are not in it."
std::u16string OtherKindText(std::int64_t missing, std::int64_t defined);
inline constexpr std::u16string_view kFieldNotInMail = u"メールに見つかりません";
// An empty value, where the question shows values.
inline constexpr std::u16string_view kBlankValue = u"空欄";
// A value as the question quotes it: 「value」.
std::u16string QuotedValue(std::u16string_view value);
// What いいえ would give: "（見本と同じ位置では<shown value>）".
std::u16string AtSamplePlaceText(std::u16string_view shownValue);
// After a quoted value that misses its shape: "は郵便番号の形ではありません".
std::u16string NotOfShapeText(ValueShape shape);
// After a field whose line the landmarks above and below place differently.
inline constexpr std::u16string_view kUnsurePlace =
    u"。前後の見出しが食い違うため、どの行の値か確かではありません";
inline constexpr std::u16string_view kReadingsChoice =
    u"はい：見出しに合わせて読んだ値を使う\r\nいいえ：見本のメールと同じ位置の値を使う\r\nキャンセル：何も出力しない";
inline constexpr std::u16string_view kReadingsQuestion = u"見出しに合わせて読んだ値で出力しますか？";
inline constexpr std::u16string_view kOtherKindQuestion = u"それでも出力しますか？";
// When both readings agree and only a value's shape or place is in doubt.
inline constexpr std::u16string_view kValuesChoice = u"はい：このまま出力する\r\nいいえ：何も出力しない";
inline constexpr std::u16string_view kValuesQuestion = u"このまま出力しますか？";

// The mail text box's tooltip away from the marked values, before the missing fields' names.
inline constexpr std::u16string_view kFieldsNotInMail = u"メールに見つからない項目：";

// The CSV export.
inline constexpr std::u16string_view kCsvOverwriteQuestion = u"抽出データ.csv 上書きしますか？";
inline constexpr std::u16string_view kCsvWriteFailed = u"抽出データ.csv を書き込めませんでした";
inline constexpr std::u16string_view kCsvCloseAndRetry =
    u"表計算ソフトで開いている場合は、閉じてからもう一度お試し下さい";

// The marks on the values in the main window's mail text box (ValueMarking.h):
// a mark's tooltip names its field and, in brackets, says what its colour means.
inline constexpr std::u16string_view kMarkAsPositioned = u"見本と同じ位置で見つかりました";
inline constexpr std::u16string_view kMarkFoundElsewhere = u"見本と違う位置で見つかりました";
inline constexpr std::u16string_view kMarkUnsure =
    u"前後の見出しが示す位置が食い違うため、正しい値か確かではありません";
// "<field>（<meaning>）".
std::u16string MarkToolTip(std::u16string_view field, std::u16string_view meaning);

// The hand-off to the companion application.
inline constexpr std::u16string_view kHandOffFailed =
    u"Tellura にデータを渡せませんでした\r\nvelko.sys を書き込めませんでした";

// "TelluraVer<major> is not installed; it can be downloaded from the maker's
// home page; install it?", on three lines.
std::u16string CompanionMissingQuestion(int majorVersion);

// A batch's rows: the status column's words and the reasons beside them.
inline constexpr std::u16string_view kStatusOk = u"OK";
inline constexpr std::u16string_view kStatusNeedsLook = u"要確認";
inline constexpr std::u16string_view kStatusFieldsMissing = u"項目なし";
inline constexpr std::u16string_view kStatusDuplicate = u"重複";
inline constexpr std::u16string_view kStatusUnreadable = u"読めない";
inline constexpr std::u16string_view kRowAsSample = u"見本と同じ形です";
// "見本と形が違います：氏名１、TEL１" and the like, a field's names joined.
std::u16string RowShapeDiffersText(std::u16string_view fieldNames);
std::u16string RowValuesToCheckText(std::u16string_view fieldNames);
std::u16string RowFieldsMissingText(std::u16string_view fieldNames);
// "3通目と同じメールです".
std::u16string RowDuplicateText(std::size_t earlierNumber);
inline constexpr std::u16string_view kRowEmptyFile = u"空のファイルです";
inline constexpr std::u16string_view kRowNotMail = u"メールでもテキストでもありません";
inline constexpr std::u16string_view kRowOutlookMessage = u"Outlook のメッセージを読めません";
inline constexpr std::u16string_view kRowAttachmentsOnly = u"添付ファイルだけのメールです";
inline constexpr std::u16string_view kRowTooLarge = u"大きすぎます（64MB まで）";
inline constexpr std::u16string_view kRowNotAFile = u"ファイルではありません（パイプ、デバイスなど）";
inline constexpr std::u16string_view kRowUnreadable = u"読み込めません";
// The batch CSV's optional columns after the fields.
inline constexpr std::u16string_view kColumnStatus = u"状態";
inline constexpr std::u16string_view kColumnReason = u"理由";
inline constexpr std::u16string_view kColumnFrom = u"差出人";
inline constexpr std::u16string_view kColumnSubject = u"件名";
inline constexpr std::u16string_view kColumnDate = u"日付";
inline constexpr std::u16string_view kColumnFile = u"ファイル";
// Far more rows than last time need a look for the same pattern: "<now>% of
// the mails (last time <last>%) are not read as the sample; ..."
std::u16string LayoutMayHaveChangedText(std::int64_t nowPercent, std::int64_t lastPercent);

// A failed file operation in the user's words: what could not be done, then
// the system's reason, e.g. "ファイルを置き換えられません: Is a directory".
std::u16string FailureText(const IoStatus& status);

// `lines` joined by CR LF, as every message box text is.
std::u16string MessageLines(std::initializer_list<std::u16string_view> lines);

// A number in decimal digits, as the texts show one.
std::u16string DecimalText(std::int64_t number);

} // namespace quilla
