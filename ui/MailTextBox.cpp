/*
 * Turns whatever is dropped or pasted into the box into mail text. insertFromMimeData tries in
 * turn local file URLs, packed virtual files, a single file's contents, a mail program's own
 * address, HTML without plain text, and finally the ordinary text insert. Each branch that reads a
 * mail goes through TakeIntake, which either warns or replaces the whole text. When a
 * several-mails taker is set, several files or virtual files go to it instead, and that hand-off
 * and every message box are run by a zero-delay timer after the drop has ended.
 */
#include "ui/MailTextBox.h"

#include "app/UserTexts.h"
#include "batch/SeveralMails.h"
#include "core/TextLines.h"
#include "mail/HtmlText.h"
#include "mail/MailIntake.h"
#include "platform/Platform.h"
#include "ui/QtText.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace quilla {

namespace {

// What Windows mail programs drag: the messages themselves as files that exist
// only in the drag, all of them under the type the platform gives them, or
// the first through Qt's name for the native format.
const QString kVirtualFiles = QString::fromLatin1(kVirtualFilesType.data(), kVirtualFilesType.size());
const QString kVirtualFileContents = QStringLiteral("application/x-qt-windows-mime;value=\"FileContents\"");
// Mail programs on Linux drag their own address of a mail, which no other
// program can open.
constexpr std::array<std::u16string_view, 8> kMailProgramSchemes{
    u"mailbox", u"mailbox-message", u"imap", u"imap-message", u"news", u"snews", u"nntp", u"pop3"};

// The scheme is lowered first, so "IMAP:" matches "imap".
bool IsMailProgramAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return std::any_of(kMailProgramSchemes.begin(), kMailProgramSchemes.end(),
                       [&scheme](std::u16string_view known) { return scheme == ToQString(known); });
}

std::u16string ProblemText(const MailIntake& intake)
{
    switch (intake.problem) {
    case IntakeProblem::None:
        break;
    case IntakeProblem::Empty:
        return std::u16string(kEmptyFile);
    case IntakeProblem::NotText:
        return std::u16string(kNotMailOrText);
    case IntakeProblem::OutlookMessage:
        return std::u16string(kOutlookMessageFile);
    case IntakeProblem::NoTextPart:
        return std::u16string(kNoTextInMail);
    case IntakeProblem::Encrypted:
        return std::u16string(kEncryptedMail);
    case IntakeProblem::TooLarge:
        return std::u16string(kFileTooLarge);
    case IntakeProblem::Unreadable:
        return MessageLines({kFileUnreadable, FailureText(intake.status)});
    }
    return {};
}

} // namespace

MailTextBox::MailTextBox(UserDialogs& dialogs, std::u16string_view caption, QWidget* parent)
    : QPlainTextEdit(parent), dialogs_(dialogs), caption_(caption)
{
}

void MailTextBox::ReserveFoot(int pixels)
{
    setViewportMargins(0, 0, 0, pixels);
}

bool MailTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    // URLs, HTML and virtual files are accepted even without plain text, so the drop is not
    // refused before insertFromMimeData sorts it out.
    return source->hasUrls() || source->hasHtml() || source->hasFormat(kVirtualFiles) ||
           source->hasFormat(kVirtualFileContents) || QPlainTextEdit::canInsertFromMimeData(source);
}

void MailTextBox::insertFromMimeData(const QMimeData* source)
{
    const QList<QUrl> urls = source->hasUrls() ? source->urls() : QList<QUrl>();
    // Only the first URL decides that these are files; later URLs that are not local are skipped
    // when the paths are collected.
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        if (takeSeveral_) {
            std::vector<std::filesystem::path> paths;
            for (const QUrl& url : urls) {
                if (url.isLocalFile()) {
                    paths.push_back(ToFsPath(UnitsOf(url.toLocalFile())));
                }
            }
            // When the files do not hold several mails the code falls through and reads only the
            // first file.
            if (HoldsSeveralMails(paths)) {
                // After the drop, as a message box would be: the program the
                // files came from waits for the drop to end.
                QTimer::singleShot(0, this, [this, paths = std::move(paths)] { takeSeveral_({paths, {}}); });
                return;
            }
        }
        // More than one URL makes TakeIntake say that only the first file was read.
        TakeIntake(TextOfMailFile(ToFsPath(UnitsOf(urls.front().toLocalFile()))), urls.size() > 1);
        return;
    }
    if (source->hasFormat(kVirtualFiles)) {
        const QByteArray packed = source->data(kVirtualFiles);
        std::optional<std::vector<VirtualFile>> files =
            UnpackVirtualFiles(std::string_view(packed.constData(), static_cast<std::size_t>(packed.size())));
        // A packing that cannot be unpacked, or holds no files, falls through to the single
        // FileContents format.
        if (files.has_value() && !files->empty()) {
            TakeVirtualFiles(std::move(*files));
            return;
        }
    }
    if (source->hasFormat(kVirtualFileContents)) {
        const QByteArray contents = source->data(kVirtualFileContents);
        // Empty contents fall through to the checks below.
        if (!contents.isEmpty()) {
            TakeIntake(TextOfMailBytes(
                           std::string_view(contents.constData(), static_cast<std::size_t>(contents.size()))),
                       false);
            return;
        }
    }
    // Such an address cannot be read here, so the user is told and the box keeps its text.
    if (!urls.isEmpty() && IsMailProgramAddress(urls.front())) {
        Tell(std::u16string(kMailInMailProgram), MessageIcon::Warning);
        return;
    }
    // HTML is converted only when there is no plain text; otherwise Qt's own insert takes the text
    // as given.
    if (!source->hasText() && source->hasHtml()) {
        insertPlainText(QString::fromStdU16String(FromCrLf(TextOfHtml(source->html()))));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void MailTextBox::TakeVirtualFiles(std::vector<VirtualFile> files)
{
    if (files.size() > 1 && takeSeveral_) {
        BatchInputs inputs;
        for (VirtualFile& file : files) {
            // Each file is moved into a shared const holder so the batch can keep it after the
            // drop's data is gone.
            inputs.held.push_back(std::make_shared<const VirtualFile>(std::move(file)));
        }
        // After the drop, as for several files: the mail program waits for it to end.
        QTimer::singleShot(0, this, [this, inputs = std::move(inputs)] { takeSeveral_(inputs); });
        return;
    }
    // files is never empty here, since the caller returns only for a non-empty list; an oversized
    // single file is refused with a warning.
    if (files.front().tooLarge) {
        Tell(std::u16string(kFileTooLarge), MessageIcon::Warning);
        return;
    }
    // More than one file reaches this line only when no several-mails taker is set.
    TakeIntake(TextOfMailBytes(files.front().bytes), files.size() > 1);
}

void MailTextBox::TakeIntake(const MailIntake& intake, bool moreFiles)
{
    // On any problem the box keeps its text and only a warning is shown.
    if (intake.problem != IntakeProblem::None) {
        Tell(ProblemText(intake), MessageIcon::Warning);
        return;
    }
    ReplaceText(intake.text);
    // A file of several messages is reported before, and instead of, the note about further files.
    if (intake.messages > 1) {
        Tell(FirstOfSeveralMails(intake.messages), MessageIcon::Information);
    } else if (moreFiles) {
        Tell(std::u16string(kOnlyFirstFile), MessageIcon::Information);
    }
}

void MailTextBox::ReplaceText(const std::u16string& crLfText)
{
    // Through the cursor, so that undo brings the earlier text back.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(QString::fromStdU16String(FromCrLf(crLfText)));
    // The cursor goes to the start, so the mail is shown from its first line instead of its end.
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
}

void MailTextBox::Tell(std::u16string text, MessageIcon icon)
{
    // The text is moved into the lambda, so it outlives this call until the timer fires.
    QTimer::singleShot(0, this, [this, text = std::move(text), icon] {
        dialogs_.Show(caption_, text, icon, MessageButtons::Ok);
    });
}

} // namespace quilla
