/*
 * Shows a batch as it is read and acts on its rows. The constructor lays out the widgets, then
 * starts a BatchReading whose RowsRead feeds TakeRows, which appends to the model and updates the
 * summary, the bar and the rate. Ended reaches End, which drops the reading; a finished batch is
 * then compared with the last one of the same pattern. Saving and label export are enabled only
 * after the end and with rows, while choosing a reading works on the selection at any time. A sent
 * row's mail text is read again from its file, or from the held files.
 */
#include "ui/BatchWindow.h"

#include "app/LocalTime.h"
#include "app/UserTexts.h"
#include "batch/BatchCsv.h"
#include "batch/BatchHistory.h"
#include "batch/MboxReader.h"
#include "mail/MailIntake.h"
#include "output/SendToCompanion.h"
#include "output/ShopLabelSettings.h"
#include "shipping/LabelTexts.h"
#include "ui/Appearance.h"
#include "ui/BatchReading.h"
#include "ui/BatchTableModel.h"
#include "ui/ExportFormats.h"
#include "ui/KeyedText.h"
#include "ui/LabelExportDialog.h"
#include "ui/NativeWindowId.h"
#include "ui/QtText.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace quilla {

namespace {

// The progress bar's steps: bytes of the sources read, in thousandths.
constexpr int kProgressSteps = 1000;

// The text of mail `number` of an mbox file.
std::u16string TextOfMboxMail(std::istream& mbox, std::size_t number)
{
    // Mails are read in order until numberInFile matches; a number past the last gives empty text.
    MboxReader reader(mbox);
    MboxMail mail;
    while (reader.Next(mail)) {
        if (mail.numberInFile == number) {
            return TextOfMailBytes(mail.bytes).text;
        }
    }
    return {};
}

// The text of a row's mail, read again from its source for the hand-off: the
// batch keeps no mail's text. A held mail is read from `held`, never from a
// file of its name.
std::u16string MailTextOf(const MailSource& source,
                          const std::vector<std::shared_ptr<const VirtualFile>>& held)
{
    // held counts from 1, with 0 meaning a file on disk: held 1 is held[0], and a number beyond
    // the held files gives empty text.
    if (source.held > 0) {
        if (source.held > held.size()) {
            return {};
        }
        const std::string& bytes = held[source.held - 1]->bytes;
        // numberInFile 0 marks a file of one mail; any other number is the mail's place in an
        // mbox.
        if (source.numberInFile == 0) {
            return TextOfMailBytes(bytes).text;
        }
        std::istringstream mbox(bytes, std::ios::binary);
        return TextOfMboxMail(mbox, source.numberInFile);
    }
    if (source.numberInFile == 0) {
        return TextOfMailFile(source.file).text;
    }
    std::ifstream mbox(source.file, std::ios::binary);
    return TextOfMboxMail(mbox, source.numberInFile);
}

} // namespace

// held_ is taken from inputs in the initialiser list, before inputs is moved into the reading
// further down, so that a sent row can still find its held mail.
BatchWindow::BatchWindow(ApplicationState& state, Platform& platform, UserDialogs& dialogs,
                         OutputWindow& mainWindow, BatchInputs inputs, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), platform_(platform), dialogs_(dialogs),
      mainWindow_(mainWindow), pattern_(state.Pattern), markers_(state.Markers), held_(inputs.held)
{
    setObjectName(QStringLiteral("BatchWindow"));
    setWindowTitle(ToQString(kBatchCaption));
    setWindowIcon(ProgramIcon());
    // Closing deletes the window, and with it the reading, its child, whose destructor stops and
    // joins its thread.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(960, 600);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("layoutWarning"));
    warning_->setWordWrap(true);
    warning_->setMargin(6);
    warning_->setAutoFillBackground(true);
    Paint(*warning_, QColor(0xFF, 0xE0, 0xA0), Qt::black);
    // Hidden until CheckAgainstLastBatch finds the batch far worse than the last.
    warning_->hide();

    progress_ = new QProgressBar(this);
    // TakeRows sets the bar to bytesRead per thousand of bytesTotal.
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    rate_ = new QLabel(this);
    rate_->setObjectName(QStringLiteral("rate"));
    cancel_ = new QPushButton(ToQString(kCancelButton), this);
    cancel_->setObjectName(QStringLiteral("cancel"));

    model_ = new BatchTableModel(pattern_, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("rows"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Fixed row heights spare the view from sizing each of many rows.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

    // Plain letters: the table takes no typing, and a key per reading is
    // quicker than a chord when going down a list of rows.
    useLandmarks_ = new QAction(ToQString(kUseLandmarksAction), this);
    useLandmarks_->setShortcut(QKeySequence(Qt::Key_L));
    usePositions_ = new QAction(ToQString(kUsePositionsAction), this);
    usePositions_->setShortcut(QKeySequence(Qt::Key_P));
    // Window shortcuts work wherever the focus is in this window; added to the table, the actions
    // also make its right-click menu.
    for (QAction* action : {useLandmarks_, usePositions_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        table_->addAction(action);
    }
    connect(useLandmarks_, &QAction::triggered, this, [this] { ChooseForSelection(RowReading::Landmarks); });
    connect(usePositions_, &QAction::triggered, this, [this] { ChooseForSelection(RowReading::Positions); });
    // The buttons trigger the actions, so keys, menu and buttons all end in ChooseForSelection.
    landmarksButton_ = new QPushButton(KeyedText(kUseLandmarksAction, useLandmarks_->shortcut()), this);
    landmarksButton_->setObjectName(QStringLiteral("useLandmarks"));
    positionsButton_ = new QPushButton(KeyedText(kUsePositionsAction, usePositions_->shortcut()), this);
    positionsButton_->setObjectName(QStringLiteral("usePositions"));
    connect(landmarksButton_, &QPushButton::clicked, useLandmarks_, &QAction::trigger);
    connect(positionsButton_, &QPushButton::clicked, usePositions_, &QAction::trigger);
    send_ = new QPushButton(ToQString(kSendRowButton), this);
    send_->setObjectName(QStringLiteral("sendRow"));

    includeAll_ = new QCheckBox(ToQString(kIncludeAllRowsTick), this);
    includeAll_->setObjectName(QStringLiteral("includeAllRows"));
    statusColumns_ = new QCheckBox(ToQString(kStatusColumnsTick), this);
    statusColumns_->setObjectName(QStringLiteral("statusColumns"));
    save_ = new QPushButton(ToQString(kSaveBatchCsvButton), this);
    save_->setObjectName(QStringLiteral("saveCsv"));
    save_->setDefault(true);
    labels_ = new QPushButton(ToQString(kLabelFilesButton), this);
    labels_->setObjectName(QStringLiteral("labelFiles"));
    auto* presets = new QMenu(labels_);
    // An entry per preset, each passing its index to ExportLabels as a Preset.
    for (std::size_t preset = 0; preset < kPresetCount; ++preset) {
        connect(presets->addAction(ToQString(kPresetNames[preset])), &QAction::triggered, this,
                [this, preset] { ExportLabels(static_cast<Preset>(preset)); });
    }
    labels_->setMenu(presets);

    auto* progressLine = new QHBoxLayout;
    progressLine->addWidget(progress_, 1);
    progressLine->addWidget(rate_);
    progressLine->addWidget(cancel_);
    auto* choiceLine = new QHBoxLayout;
    choiceLine->addWidget(landmarksButton_);
    choiceLine->addWidget(positionsButton_);
    choiceLine->addStretch(1);
    choiceLine->addWidget(send_);
    auto* saveLine = new QHBoxLayout;
    saveLine->addWidget(includeAll_);
    saveLine->addWidget(statusColumns_);
    saveLine->addStretch(1);
    saveLine->addWidget(labels_);
    saveLine->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(warning_);
    layout->addLayout(progressLine);
    layout->addWidget(table_, 1);
    layout->addLayout(choiceLine);
    layout->addLayout(saveLine);

    // Only while a reading runs: the button is disabled at once and hidden when End arrives.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (reading_ != nullptr) {
            cancel_->setEnabled(false);
            reading_->Cancel();
        }
    });
    connect(save_, &QPushButton::clicked, this, &BatchWindow::SaveCsv);
    connect(send_, &QPushButton::clicked, this, &BatchWindow::SendSelectedRow);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BatchWindow::UpdateButtons);

    // Shows the zero counts before the first rows arrive.
    summary_->setText(ToQString(SummaryText(model_->Counts())));
    // Started just before the reading, so the rate covers its whole time.
    clock_.start();
    // inputs is moved here, after held_ was taken from it.
    reading_ = new BatchReading(std::move(inputs), pattern_, markers_, platform_.Codec(), this);
    connect(reading_, &BatchReading::RowsRead, this,
            [this](const std::shared_ptr<std::vector<BatchRow>>& rows, const BatchProgress& progress) {
                // The rows are moved out of the shared vector into the model.
                TakeRows(std::move(*rows), progress);
            });
    connect(reading_, &BatchReading::Ended, this, &BatchWindow::End);
    // Nothing is selected and the reading has not ended, so send, save and labels start disabled.
    UpdateButtons();
}

BatchWindow::~BatchWindow() = default;

void BatchWindow::TakeRows(std::vector<BatchRow>&& rows, const BatchProgress& progress)
{
    // Only the first non-empty chunk sizes the columns to its contents; later chunks keep the
    // widths, including any the user set.
    const bool first = model_->rowCount() == 0 && !rows.empty();
    model_->Append(std::move(rows));
    if (first) {
        table_->resizeColumnsToContents();
    }
    summary_->setText(ToQString(SummaryText(model_->Counts())));
    // A total of 0 bytes leaves the bar where it is; 250,000 of 1,000,000 bytes gives 250.
    if (progress.bytesTotal > 0) {
        progress_->setValue(static_cast<int>(progress.bytesRead * kProgressSteps / progress.bytesTotal));
    }
    // At least 1 ms, so the rate never divides by zero: 120 mails in 3000 ms show 40 a second.
    const qint64 elapsed = std::max<qint64>(clock_.elapsed(), 1);
    const auto done = static_cast<std::int64_t>(progress.mailsDone);
    rate_->setText(ToQString(BatchProgressText(done, done * 1000 / elapsed)));
}

void BatchWindow::End(BatchEnd end)
{
    // deleteLater, as End runs from the reading's own signal; with reading_ null, the cancel
    // handler does nothing.
    reading_->deleteLater();
    reading_ = nullptr;
    cancel_->hide();
    if (end == BatchEnd::Finished) {
        progress_->setValue(kProgressSteps);
        // Only a finished batch is compared and remembered; a cancelled one is neither.
        CheckAgainstLastBatch();
    } else {
        rate_->setText(ToQString(kBatchCancelled));
    }
    if (model_->rowCount() == 0) {
        // An empty batch's message replaces the finished or cancelled text.
        rate_->setText(ToQString(kNoMailsInBatch));
    }
    UpdateButtons();
}

void BatchWindow::CheckAgainstLastBatch()
{
    const NotOkShare now = ShareOf(model_->Counts());
    const std::filesystem::path history = state_.InData(kBatchHistoryFileName);
    // The history is looked up by the pattern's key, so a batch is compared only with the last one
    // read with the same pattern.
    const std::uint64_t key = PatternKey(pattern_);
    // The warning needs a last share and a current one far above it; a pattern's first batch is
    // only remembered.
    if (const auto last = LastShare(history, key, platform_.Codec()); last && FarAboveLast(now, *last)) {
        warning_->setText(ToQString(LayoutWarningText(now, *last)));
        warning_->show();
    }
    // A history that cannot be written only costs the next batch its comparison.
    RememberShare(history, key, now, platform_.Codec());
}

std::vector<int> BatchWindow::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // Sorted, so callers get ascending row numbers whatever order the selection was made in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void BatchWindow::ChooseForSelection(RowReading reading)
{
    model_->Choose(SelectedRows(), reading);
}

void BatchWindow::UpdateButtons()
{
    const std::vector<int> selected = SelectedRows();
    // Sending needs exactly one selected row, and one that is not Unreadable.
    const bool oneReadable =
        selected.size() == 1 && model_->StatusOf(selected.front()) != RowStatus::Unreadable;
    send_->setEnabled(oneReadable);
    // Saving and labels wait for the reading to end and need at least one row.
    save_->setEnabled(Ended() && model_->rowCount() > 0);
    labels_->setEnabled(save_->isEnabled());
}

void BatchWindow::SaveCsv()
{
    const std::u16string name = BatchCsvFileName(LocalTimeNow());
    // Without a desktop folder the file goes to the root of the current drive, as the single export's does.
    const std::filesystem::path path = FileIn(platform_.DesktopFolder(CurrentNativeWindow(*this)), name);
    // The question comes only when the file exists; any answer but Yes saves nothing.
    if (CsvTargetExists(path) && dialogs_.Show(kCsvTitle, BatchCsvOverwriteQuestion(name), MessageIcon::None,
                                               MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    BatchCsvOptions options;
    options.includeAllRows = includeAll_->isChecked();
    options.statusColumns = statusColumns_->isChecked();
    const std::u16string text = model_->CsvText(pattern_, markers_, options);
    // A failed write shows its reason and returns without opening anything.
    if (const IoStatus written = WriteBatchCsv(path, text, platform_.Codec()); !written) {
        dialogs_.Show(kCsvTitle,
                      MessageLines({BatchCsvWriteFailed(name), FailureText(written), kCsvCloseAndRetry}),
                      MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    // The written CSV is opened by the shell.
    platform_.ShellOpen(path.u16string());
}

void BatchWindow::ExportLabels(Preset preset)
{
    OutputContext output{state_, platform_, dialogs_, mainWindow_};
    LabelSettings settings = ShopLabelSettings(output);
    // Missing shop constants open the settings first; if those are not confirmed, nothing is
    // exported, else the settings are read again.
    if (const std::vector<ShopConstant> missing = MissingConstants(settings, preset); !missing.empty()) {
        if (!OpenLabelSettings(output, *this, preset, missing)) {
            return;
        }
        settings = ShopLabelSettings(output);
    }
    // The rows the batch CSV writes without its tick for all rows: the mails read.
    std::vector<LabelMail> mails;
    for (int number = 0; number < model_->rowCount(); ++number) {
        const BatchRow row = model_->Row(number);
        // Default options, so the rows match a CSV saved without the tick for all rows.
        if (GoesIntoCsv(row, {})) {
            mails.push_back({SourceText(row.source), row.Written()});
        }
    }
    LabelExportDialog dialog(preset, std::move(mails), settings.MappingFor(preset), settings.constants,
                             InstalledPostalCodes(output), LocalTimeNow(), platform_, dialogs_, this);
    // Modal: the export finishes before the window takes input again.
    dialog.exec();
}

void BatchWindow::SendSelectedRow()
{
    const std::vector<int> selected = SelectedRows();
    // One row only, as the button requires.
    if (selected.size() != 1) {
        return;
    }
    OutputContext output{state_, platform_, dialogs_, mainWindow_};
    // The mail text is read again from the row's source at the time of sending.
    SendToCompanion(output, MailTextOf(model_->Row(selected.front()).source, held_));
}

} // namespace quilla
