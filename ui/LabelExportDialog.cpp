/*
 * Shows the label rows of a preset's mails in an editable table and writes them to label files on
 * the desktop. The summary label and the write button's enabled state follow the model's counts
 * through CountsChanged. Writing builds the files from the included rows and asks before replacing
 * each existing file; a single refusal stops everything before any file is written. After the
 * files are written, it reports the files and counts and closes the dialog as accepted.
 */
#include "ui/LabelExportDialog.h"

#include "app/UserTexts.h"
#include "batch/BatchCsv.h"
#include "shipping/LabelFiles.h"
#include "shipping/LabelTexts.h"
#include "ui/KeyedText.h"
#include "ui/NativeWindowId.h"
#include "ui/QtText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <iterator>

namespace quilla {

LabelExportDialog::LabelExportDialog(Preset preset, std::vector<LabelMail> mails, const LabelMapping& mapping,
                                     const ShopConstants& constants, const PostalCodeList* postalCodes,
                                     const std::tm& writtenAt, Platform& platform, UserDialogs& dialogs,
                                     QWidget* parent)
    : QDialog(parent), preset_(preset), writtenAt_(writtenAt), platform_(platform), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("LabelExportDialog"));
    // The title is the export caption followed by the preset's name, looked up by the preset's
    // enum value.
    setWindowTitle(ToQString(kLabelExportCaption) +
                   ToQString(kPresetNames[static_cast<std::size_t>(preset)]));
    model_ = new LabelRowsModel(std::move(mails), mapping, constants, writtenAt, platform.Codec(),
                                postalCodes, this);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("labelSummary"));
    auto* hint = new QLabel(ToQString(kLabelExportHint), this);
    hint->setWordWrap(true);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("labelRows"));
    table_->setModel(model_);
    // AnyKeyPressed lets typing in a selected cell start an edit straight away.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // Each row is the font's line height plus 6 pixels.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // Columns are fitted to the rows as they are at construction only.
    table_->resizeColumnsToContents();

    // The writing is a button and Ctrl+S, never Return: Return in a cell
    // being edited must not write the files.
    const QKeySequence writeKey(QKeySequence::Save);
    auto* buttons = new QDialogButtonBox(this);
    write_ = buttons->addButton(KeyedText(kWriteLabelFilesButton, writeKey), QDialogButtonBox::AcceptRole);
    write_->setObjectName(QStringLiteral("writeLabelFiles"));
    buttons->addButton(ToQString(kCloseButton), QDialogButtonBox::RejectRole);
    write_->setAutoDefault(false);
    connect(write_, &QPushButton::clicked, this, &LabelExportDialog::WriteFiles);
    auto* writeShortcut = new QShortcut(writeKey, this);
    connect(writeShortcut, &QShortcut::activated, this, [this] {
        // Checked first so that, with nothing included, the shortcut neither moves the focus nor
        // writes.
        if (write_->isEnabled()) {
            // Taking the focus ends an edit in the table, so the value typed is the one written.
            write_->setFocus();
            write_->click();
        }
    });
    // Only the reject role is wired to the dialog. The write button's accept role leads to
    // WriteFiles, which accepts only after a successful write.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(hint);
    // A stretch of 1 gives the table all the extra height when the dialog is resized.
    layout->addWidget(table_, 1);
    layout->addWidget(buttons);
    resize(900, 480);

    connect(model_, &LabelRowsModel::CountsChanged, this, &LabelExportDialog::UpdateSummary);
    // Called once here because CountsChanged fires only on later changes.
    UpdateSummary();
}

void LabelExportDialog::UpdateSummary()
{
    summary_->setText(ToQString(
        LabelRowsSummaryText(model_->rowCount(), model_->NeedsLookCount(), model_->IncludedCount())));
    // Writing needs at least one included row.
    write_->setEnabled(model_->IncludedCount() > 0);
}

void LabelExportDialog::WriteFiles()
{
    const std::vector<LabelFile> files = LabelFiles(preset_, model_->IncludedRows(), writtenAt_);
    // No files to write: warn and keep the dialog open.
    if (files.empty()) {
        dialogs_.Show(kLabelFilesButton, kNoLabelRows, MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    // Without a desktop folder the files go to the root of the current drive, as the CSV does.
    const std::filesystem::path desktop = FileIn(platform_.DesktopFolder(CurrentNativeWindow(*this)), u"");
    for (const LabelFile& file : files) {
        // Every target is checked before anything is written, so answering anything but Yes leaves
        // all files untouched.
        if (CsvTargetExists(desktop / ToFsPath(file.name)) &&
            dialogs_.Show(kLabelFilesButton, BatchCsvOverwriteQuestion(file.name), MessageIcon::None,
                          MessageButtons::YesNo) != MessageAnswer::Yes) {
            return;
        }
    }
    const LabelFilesWritten written = WriteLabelFiles(desktop, files, platform_.Codec());
    if (!written.status) {
        dialogs_.Show(kLabelFilesButton,
                      MessageLines({BatchCsvWriteFailed(files[written.count].name),
                                    FailureText(written.status), kCsvCloseAndRetry}),
                      MessageIcon::Warning, MessageButtons::Ok);
        // On failure the dialog stays open with the user's edits.
        return;
    }
    std::vector<std::u16string> names;
    std::transform(files.begin(), files.end(), std::back_inserter(names),
                   [](const LabelFile& file) { return file.name; });
    const int included = model_->IncludedCount();
    // The rows left out are the total minus the included ones: with 10 rows and 7 included, 3 are
    // left out.
    dialogs_.Show(kLabelFilesButton, LabelFilesWrittenText(names, included, model_->rowCount() - included),
                  MessageIcon::Information, MessageButtons::Ok);
    accept();
}

} // namespace quilla
