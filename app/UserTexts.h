#pragma once

#include "core/IoStatus.h"
#include "core/ValueShapes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
// The pattern proposed from mails of one form (ui/ProposalPanel.h).
inline constexpr std::u16string_view kProposeAction = u"メールから作る";
inline constexpr std::u16string_view kProposeActionTip =
    u"同じ形式のメールを1通から5通選ぶと、項目の印を入れた見本を作ります";
inline constexpr std::u16string_view kProposeDialogTitle = u"見本にする同じ形式のメール（1通から5通）";
inline constexpr std::u16string_view kProposeMailFilter = u"メール (*.eml *.msg *.txt)";
inline constexpr std::u16string_view kProposeMailCount = u"同じ形式のメールを1通から5通まで選んで下さい";
inline constexpr std::u16string_view kProposeNoField = u"メールに項目を見つけられませんでした";
inline constexpr std::u16string_view kProposalPanelTitle = u"提案された項目";
// The proposal list's column headers: the field, the value its marker replaced, how sure.
inline constexpr std::u16string_view kProposalColumns[] = {u"項目", u"置き換えた値", u"確かさ"};

// A file or a mail program's mail dropped or pasted into a text box.
inline constexpr std::u16string_view kNotMailOrText =
    u"このファイルはメールでもテキストでもないため、読み込めません\r\nメール（.eml）、メールボックス（mbox）、テキスト（.txt）、HTMLのファイルを読み込めます";
// An Outlook message whose compound file is damaged (or, on Linux, libgsf is missing).
inline constexpr std::u16string_view kOutlookMessageFile =
    u"この Outlook のメッセージ（.msg）は読み込めませんでした（ファイルが壊れているかもしれません）\r\nOutlook でメールを開いて本文をコピーし、貼り付けて下さい";
inline constexpr std::u16string_view kEmptyFile = u"ファイルが空です";
inline constexpr std::u16string_view kNoTextInMail =
    u"このメールには読める本文がありません（添付ファイルだけのメールです）";
inline constexpr std::u16string_view kEncryptedMail =
    u"このメールは暗号化されているため読めません\r\nメールソフトでメールを開いて本文をコピーし、貼り付けて下さい";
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

// The export picture's right-click menu: the format to write now, the one a
// left click writes, and the label settings.
inline constexpr std::u16string_view kQuillaCsvAction = u"Quilla CSV（抽出データ.csv）";
inline constexpr std::u16string_view kClickFormatMenu = u"左クリックで書く形式";
inline constexpr std::u16string_view kLabelSettingsAction = u"ラベルの設定…";

// A carrier's label file from the single mail ("%1" the carrier's program).
// The changes made to the values, before the file is written.
std::u16string LabelChangesText(std::u16string_view format, const std::vector<std::u16string>& changes);
// The reasons the label needs a look, the changes after them, and the question.
std::u16string LabelProblemsQuestion(std::u16string_view format, const std::vector<std::u16string>& problems,
                                     const std::vector<std::u16string>& changes);
inline constexpr std::u16string_view kLabelSettingsNotSaved = u"ラベルの設定を保存できませんでした";

// The label settings dialog.
inline constexpr std::u16string_view kLabelSettingsCaption = u"Quilla -ラベルの設定";
inline constexpr std::u16string_view kShopConstantsTab = u"店の定数";
inline constexpr std::u16string_view kMappingColumnsHeader = u"ラベルの欄";
inline constexpr std::u16string_view kMappingContentHeader = u"入れるもの";
inline constexpr std::u16string_view kReadingFieldLabel = u"読み（カナ）のデータ欄：";
inline constexpr std::u16string_view kNoReadingField = u"なし";
inline constexpr std::u16string_view kColumnFieldLabel = u"欄に入れる項目：";
inline constexpr std::u16string_view kDefaultFill = u"既定のまま";
inline constexpr std::u16string_view kSaveButton = u"保存";
// Before a label file, when a constant its carrier requires is empty:
// "<format> のラベルには次の店の定数が必要です：<names>".
std::u16string MissingConstantsText(std::u16string_view format, const std::vector<std::u16string>& names);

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
inline constexpr std::u16string_view kRowNoText = u"読める本文がありません（添付ファイルだけなど）";
inline constexpr std::u16string_view kRowEncrypted = u"暗号化されたメールです";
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

// quilla-batch, the command line. Its help is in Japanese and English in one
// text rather than chosen by the locale: the shop's own Windows is Japanese,
// but a machine that runs the program from a script or a scheduled task often
// has an English or a C locale, and the one text reads the same on both
// systems whatever the locale says. Its messages give both languages too.
inline constexpr std::u16string_view kBatchHelp =
    u"使い方: quilla-batch [オプション] 入力…\n"
    u"        quilla-batch --show-text メールファイル\n"
    u"        quilla-batch --propose-pattern 出力 メール…\n"
    u"Usage:  quilla-batch [options] INPUT...\n"
    u"        quilla-batch --show-text MAIL\n"
    u"        quilla-batch --propose-pattern OUT MAIL...\n"
    u"\n"
    u"多くのメールをデータ抽出パターンで読み取り、一通を一行にして CSV（シフト JIS、CR LF）に書きます。\n"
    u"入力: メールファイル（.eml）、mbox ファイル、Outlook の .msg ファイル、フォルダ（中のメールを名前順に）。\n"
    u"Reads many mails with the pattern into one CSV (code page 932, CR LF), one row per mail.\n"
    u"INPUT: mail files (.eml), mbox files, Outlook .msg files, folders (their mails in name order).\n"
    u"\n"
    u"  --pattern ファイル      パターン。既定はデータフォルダの zetra.sys\n"
    u"  --pattern FILE          the pattern; default: zetra.sys in the data folder\n"
    u"  --output ファイル|-     CSV の書き先。既定と - は標準出力\n"
    u"  --output FILE|-         where the CSV goes; default and -: standard output\n"
    u"  --format quilla|b2|ehiden|yupri|clickpost\n"
    u"                          書く形式。既定の quilla はパターンの CSV。ほかは送り状ソフトに取り込む CSV:\n"
    u"                          b2 ヤマト B2クラウド、ehiden 佐川 e飛伝Ⅲ、yupri ゆうパックプリントR、\n"
    u"                          clickpost クリックポスト（40行ごとに _01, _02 … のファイル）。\n"
    u"                          --output のフォルダ（既定は今のフォルダ、- は標準出力）に 形式_年月日-時分.csv で書く\n"
    u"                          what to write: quilla (default) the pattern's CSV; the others a carrier's\n"
    u"                          label CSV (B2クラウド, e飛伝Ⅲ, ゆうパックプリントR, クリックポスト in files\n"
    u"                          of 40 rows), as PREFIX_YYYYMMDD-HHMM.csv into the folder --output names\n"
    u"                          (default: the current folder; -: standard output)\n"
    u"  --label-settings ファイル\n"
    u"                          店のラベル設定。既定はデータフォルダの zetra-label.sys\n"
    u"                          the shop's label settings; default: zetra-label.sys in the data folder\n"
    u"  --include-unsure-labels 要確認のラベル行も書く（既定は書かずに標準エラーに理由を出す）\n"
    u"                          also write the label rows that need a look (by default they are held\n"
    u"                          back, with the reason on standard error)\n"
    u"  --reading landmarks|positions\n"
    u"                          二つの読み取りが違う行に書く方（既定 landmarks）。その行は要確認のまま\n"
    u"                          what rows whose two readings differ write (default landmarks);\n"
    u"                          those rows stay 要確認 (needs a look)\n"
    u"  --status-columns        状態・理由・差出人・件名・日付・ファイルの列も書く\n"
    u"                          also write the columns status, reason, from, subject, date, file\n"
    u"  --include-duplicates    重複・読めない・項目なしの行も書く\n"
    u"                          also write the rows 重複, 読めない and 項目なし (duplicate,\n"
    u"                          unreadable, fields missing)\n"
    u"  --force                 出力ファイルがあれば置き換える / replace an existing output file\n"
    u"  --show-text MAIL        Quilla がメールから読むテキストを UTF-8（改行は CR LF）で出す\n"
    u"                          print the text Quilla reads from a mail (UTF-8, CR LF line ends)\n"
    u"  --propose-pattern ファイル\n"
    u"                          同じ形式のメール1〜5通からパターンを作って書き、項目の提案を確かさとともに\n"
    u"                          標準出力に出す（確か・たぶん・不確か）。ファイルがあれば --force で置き換える\n"
    u"                          propose a pattern from one to five mails of one form, write it to FILE\n"
    u"                          (an existing file only with --force) and print each proposal with its\n"
    u"                          certainty (確か sure, たぶん likely, 不確か unsure)\n"
    u"  --help                  この説明 / this help\n"
    u"\n"
    u"標準エラーに各メールの問題と集計 / per-mail problems and the summary go to standard error.\n"
    u"\n"
    u"終了状態 / exit status:\n"
    u"  0    すべての行が OK / every row is OK\n"
    u"  1    見てほしい行がある（要確認・項目なし・重複・読めない、書かなかったラベル行、確かでない\n"
    u"       提案） / some rows need a look (or label rows were held back, or proposals are not sure)\n"
    u"  2    使い方の誤り、パターンを読めない、CSV を書けない / bad usage, no usable pattern,\n"
    u"       CSV not written\n"
    u"  130  中断された（Ctrl-C など）。CSV のファイルは書かない / interrupted (Ctrl-C and the\n"
    u"       like); no CSV file written\n";
inline constexpr std::u16string_view kBatchSeeHelp =
    u"quilla-batch --help で使い方を見られます / see quilla-batch --help";
inline constexpr std::u16string_view kBatchUnknownOption = u"知らないオプションです / unknown option: ";
inline constexpr std::u16string_view kBatchMissingValue = u"値がありません / missing value after: ";
inline constexpr std::u16string_view kBatchBadReading =
    u"--reading には landmarks か positions を指定してください / --reading takes landmarks or positions: ";
inline constexpr std::u16string_view kBatchNoInputs =
    u"読み取るファイルかフォルダを指定してください / no input file or folder given";
inline constexpr std::u16string_view kBatchShowTextTakesOneMail =
    u"--show-text にはメールファイルを一つだけ指定してください / --show-text takes one mail file and nothing else";
inline constexpr std::u16string_view kBatchNoDataFolder =
    u"データフォルダがわかりません。--pattern でパターンを指定してください / the data folder is unknown; name the "
    u"pattern with --pattern";
inline constexpr std::u16string_view kBatchNoPattern = u"パターンのファイルがありません / no pattern file: ";
inline constexpr std::u16string_view kBatchPatternUnreadable =
    u"パターンのファイルを読めません / cannot read the pattern file: ";
inline constexpr std::u16string_view kBatchPatternWithoutFields =
    u"パターンに項目がひとつもありません / the pattern defines no field: ";
inline constexpr std::u16string_view kBatchOutputExists =
    u"出力ファイルがすでにあります。置き換えるには --force を付けてください / the output file exists; add --force "
    u"to replace it: ";
inline constexpr std::u16string_view kBatchCsvNotWritten =
    u"CSV を書けませんでした / the CSV was not written: ";
inline constexpr std::u16string_view kBatchBadFormat =
    u"--format には quilla, b2, ehiden, yupri, clickpost のどれかを指定してください / --format takes quilla, b2, "
    u"ehiden, yupri or clickpost: ";
inline constexpr std::u16string_view kBatchLabelsNotOneFile =
    u"この形式のラベルは複数のファイルに分かれるため標準出力には書けません。--output にフォルダを指定してください / "
    u"this format's labels come in several files and cannot go to standard output; name a folder with --output";
inline constexpr std::u16string_view kBatchNoLabelFolder =
    u"ラベルのファイルを書くフォルダがありません / no folder for the label files: ";
inline constexpr std::u16string_view kBatchLabelNotWritten =
    u"ラベルのファイルを書けませんでした / the label file was not written: ";
inline constexpr std::u16string_view kProposeTooManyMails =
    u"--propose-pattern には同じ形式のメールを1通から5通まで指定してください / --propose-pattern takes one to five "
    u"mails of one form";
inline constexpr std::u16string_view kProposeNothing =
    u"メールに項目を見つけられませんでした。パターンは書きません / no field found in the mails; no pattern written";
inline constexpr std::u16string_view kProposeNotWritten =
    u"パターンのファイルを書けませんでした / the pattern file was not written: ";
// How sure a proposal is, by Certainty: unsure, likely, sure.
inline constexpr std::u16string_view kCertaintyWords[] = {u"不確か", u"たぶん", u"確か"};
// What a proposal rests on: its label, its shape, its difference between the mails.
inline constexpr std::u16string_view kEvidenceLabel = u"ラベル";
inline constexpr std::u16string_view kEvidenceShape = u"形";
inline constexpr std::u16string_view kEvidenceDiffers = u"メール間の違い";
// "提案 8件（確か 6・たぶん 1・不確か 1）: <path>".
std::u16string ProposalSummaryText(const std::array<std::int64_t, 3>& byCertainty, std::u16string_view path);
inline constexpr std::u16string_view kBatchLabelHeldBack =
    u"要確認のためラベルに書きません / held back from the labels";
// "ラベル: 41行を書きました / 要確認で書かなかった行 2".
std::u16string BatchLabelSummaryText(std::int64_t written, std::int64_t heldBack);
// The progress line while a batch reads: "1200通 読み取り（3400通/秒）".
std::u16string BatchProgressText(std::int64_t mails, std::int64_t mailsPerSecond);
// A batch the user interrupted after `mails` mails: no CSV file was written,
// or, on standard output, the rows of those mails went out.
std::u16string BatchInterruptedText(std::int64_t mails, bool toStandardOutput);

// The batch window (ui/BatchWindow.h).
inline constexpr std::u16string_view kBatchCaption = u"Quilla -一括読み取り";
inline constexpr std::u16string_view kBatchToolTip =
    u"一括読み取り：複数のメール、メールボックス（mbox）、フォルダをまとめて CSV に";
inline constexpr std::u16string_view kBatchFileDialogTitle = u"一括読み取りするメール（複数選べます）";
// The picture's two ways to choose a batch: a file dialog picks files only.
inline constexpr std::u16string_view kBatchPickFilesAction = u"メールのファイルを選ぶ...";
inline constexpr std::u16string_view kBatchPickFolderAction = u"フォルダを選ぶ...";
inline constexpr std::u16string_view kBatchFolderDialogTitle = u"一括読み取りするフォルダ";
// The file dialog's filters, in Qt's "name (patterns)" form; mbox files often have no extension.
inline constexpr std::u16string_view kBatchFileFilter = u"メール (*.eml *.msg *.mbox)";
inline constexpr std::u16string_view kAllFilesFilter = u"すべてのファイル (*)";
inline constexpr std::u16string_view kColumnReading = u"使う値";
inline constexpr std::u16string_view kColumnSource = u"ソース";
inline constexpr std::u16string_view kReadingLandmarks = u"見出しに合わせた値";
inline constexpr std::u16string_view kReadingPositions = u"見本と同じ位置の値";
inline constexpr std::u16string_view kUseLandmarksAction = u"見出しに合わせた値を使う";
inline constexpr std::u16string_view kUsePositionsAction = u"見本と同じ位置の値を使う";
inline constexpr std::u16string_view kSaveBatchCsvButton = u"CSVに保存";
inline constexpr std::u16string_view kSendRowButton = u"選んだ行を Tellura へ送る";
inline constexpr std::u16string_view kIncludeAllRowsTick = u"重複・読めない・項目なしの行も含める";
inline constexpr std::u16string_view kStatusColumnsTick =
    u"状態・理由・差出人・件名・日付・ファイルの列も付ける";
inline constexpr std::u16string_view kBatchCancelled =
    u"キャンセルしました。それまでに読んだメールは表に残っています";
inline constexpr std::u16string_view kNoMailsInBatch = u"読み取るメールがありませんでした";
// A cell's tooltip with the other reading's value: "（見出しに合わせると「…」）".
std::u16string AtLandmarksText(std::u16string_view shownValue);
// "<file name> 上書きしますか？" and "<file name> を書き込めませんでした".
std::u16string BatchCsvOverwriteQuestion(std::u16string_view fileName);
std::u16string BatchCsvWriteFailed(std::u16string_view fileName);

// The batch window's label files (ui/LabelExportDialog.h).
inline constexpr std::u16string_view kLabelFilesButton = u"ラベル用CSV";
inline constexpr std::u16string_view kLabelExportCaption = u"Quilla -ラベル用CSV：";
inline constexpr std::u16string_view kLabelIncludeColumn = u"含める";
inline constexpr std::u16string_view kLabelExportHint =
    u"要確認の行は、値を直すか「含める」に印を付けるまで書き出しません。値はダブルクリックで直せます。";
inline constexpr std::u16string_view kWriteLabelFilesButton = u"デスクトップに書き出す";
inline constexpr std::u16string_view kCloseButton = u"閉じる";
inline constexpr std::u16string_view kNoLabelRows = u"書き出す行がありません";
// "43件: OK 40 / 要確認 3 — 書き出す行 41"
std::u16string LabelRowsSummaryText(std::int64_t rows, std::int64_t needsLook, std::int64_t included);
// The files written, a line each, and the rows left out.
std::u16string LabelFilesWrittenText(const std::vector<std::u16string>& fileNames, std::int64_t written,
                                     std::int64_t leftOut);

// A failed file operation in the user's words: what could not be done, then
// the system's reason, e.g. "ファイルを置き換えられません: Is a directory".
std::u16string FailureText(const IoStatus& status);

// `lines` joined by CR LF, as every message box text is.
std::u16string MessageLines(std::initializer_list<std::u16string_view> lines);

// A number in decimal digits, as the texts show one.
std::u16string DecimalText(std::int64_t number);

} // namespace quilla
