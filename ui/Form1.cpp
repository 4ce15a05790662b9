#include "ui/Form1.h"

#include "app/PatternEditing.h"
#include "app/UserTexts.h"
#include "output/SendToCompanion.h"
#include "ui/Appearance.h"
#include "ui/BatchWindow.h"
#include "ui/ExportFormats.h"
#include "ui/FootLine.h"
#include "ui/Form2.h"
#include "ui/HoverHighlight.h"
#include "ui/NativeWindowId.h"
#include "ui/PictureButton.h"
#include "ui/QtText.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/ValueMarks.h"
#include "ui/WindowOrder.h"
#include "ui/WindowRequestFilter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace quilla {

namespace {

// Below this outer size, in either direction, a resize keeps the last layout.
constexpr int kSmallestLayout = Px(3600);

} // namespace

Form1::Form1(Platform& platform, UserDialogs& dialogs) : platform_(platform), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ToQString(kMainCaption));
    setWindowIcon(ProgramIcon());
    // Start-up's first order makes this window topmost. Having the flag before
    // the native window exists spares making that window twice: Qt on X11
    // replaces it when the flag changes.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Users hover the toolbar straight from their mail program, which stays
    // the active one; the pictures have no captions, so their tooltips must show.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    resize(Px(5160), Px(3090));
    Paint(*this, QColor(0xC0, 0xFF, 0xC0), Qt::black);

    // Made back to front: each control lies over the ones made before it.
    LabelVVer_ = new QLabel(QStringLiteral("Ver  "), this);
    LabelVVer_->setObjectName(QStringLiteral("LabelVVer(0)"));
    LabelVVer_->setGeometry(TwipsRect(0, 0, 5160, 960));
    LabelVVer_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Paint(*LabelVVer_, QColor(0x40, 0x40, 0x40), QColor(0xC0, 0xFF, 0xC0));

    struct Picture
    {
        MainPicture index;
        const char* file;
        QRect place;
        QString toolTip;
    };
    const Picture pictures[] = {
        {MainPicture::Companion, "companion", TwipsRect(1920, 240, 1410, 720), {}},
        {MainPicture::Clear, "clear", TwipsRect(0, 240, 720, 720), QStringLiteral("クリア")},
        {MainPicture::Settings, "settings", TwipsRect(4440, 240, 720, 720), QStringLiteral("設定")},
        {MainPicture::Export, "export", TwipsRect(720, 240, 720, 720),
         QStringLiteral("エクセル：CSVファイルへエクスポート")},
        {MainPicture::Manual, "manual", TwipsRect(3720, 240, 720, 720), QStringLiteral("説明書")},
        // In the gap beside the export, whose file it writes; narrower, so that
        // every picture of the form's design keeps its place.
        {MainPicture::Batch, "batch", TwipsRect(1440, 240, 480, 720), ToQString(kBatchToolTip)},
    };
    std::vector<PictureButton*> buttons;
    for (const Picture& picture : pictures) {
        auto* button = new PictureButton(
            this, QStringLiteral("Image1(%1)").arg(static_cast<int>(picture.index)),
            QStringLiteral(":/pictures/%1").arg(QLatin1String(picture.file)), picture.place, picture.toolTip);
        connect(button, &PictureButton::clicked, this,
                [this, index = picture.index] { OnPictureClicked(index); });
        if (picture.index == MainPicture::Export) {
            // The right click offers the export's other formats.
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(button, &QWidget::customContextMenuRequested, this,
                    [this, button](const QPoint& at) { ChooseExportFormatAt(button->mapToGlobal(at)); });
        }
        buttons.push_back(button);
    }

    highlight_ = new HoverHighlight(this);
    Text1_ = MakeTextBox(this, TwipsRect(120, 1080, 4455, 1935), dialogs_, kMainCaption);
    // The fields a mail lacks are named at the box's foot, inside its frame,
    // so that every control keeps the place and size of the form's design.
    foot_ = new FootLine(*Text1_);
    marks_ = new ValueMarks(*Text1_, *foot_, state_);
    Text1_->TakeSeveralMailsWith([this](BatchInputs inputs) { OpenBatch(std::move(inputs)); });

    for (PictureButton* button : buttons) {
        highlight_->WatchPicture(button);
    }
    highlight_->WatchSurface(LabelVVer_);
    highlight_->WatchSurface(Text1_);
    highlight_->WatchSurface(Text1_->viewport());
    highlight_->WatchSurface(foot_);

    windowRequests_ = std::make_unique<WindowRequestFilter>(
        platform_, [this] { return NativeId(); }, [this] { EndProgram(); },
        [this] { ShowFromSecondStart(); });
}

Form1::~Form1() = default;

StartUpResult Form1::Load()
{
    return RunStartUp(state_, platform_, dialogs_, *this);
}

std::u16string Form1::MailText() const
{
    return TextForCore(*Text1_);
}

void Form1::OpenPatternEditor()
{
    editor_->SetEditorText(PatternEditorText(state_.Pattern.PatternLines));
    PlaceInWindowOrder(*this, WindowOrder::Bottom);
    editor_->ShowModal();
    if (ending_) {
        return;
    }
    PlaceInWindowOrder(*this, WindowOrder::Topmost);
    ReloadPattern(state_, platform_.Codec());
    marks_->Refresh();
}

void Form1::OpenBatch(BatchInputs inputs)
{
    if (state_.Pattern.PatternLines.empty()) {
        dialogs_.Show(kMainCaption, kSetUpPatternFirst, MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    if (batch_ != nullptr) {
        batch_->close();
    }
    batch_ = new BatchWindow(state_, platform_, dialogs_, *this, std::move(inputs), this);
    batch_->show();
    batch_->raise();
    batch_->activateWindow();
}

BatchWindow* Form1::Batch() const
{
    return batch_;
}

NativeWindow Form1::NativeId()
{
    return CurrentNativeWindow(*this);
}

void Form1::WaitUntilActive(std::chrono::milliseconds patience)
{
    const QPointer<Form1> self(this);
    const QDeadlineTimer deadline(patience);
    while (self && !ending_ && !isActiveWindow() && !deadline.hasExpired()) {
        QEventLoop pause;
        QTimer::singleShot(std::chrono::milliseconds(20), &pause, &QEventLoop::quit);
        pause.exec();
    }
}

void Form1::ShowVersion(std::u16string_view caption)
{
    LabelVVer_->setText(ToQString(caption));
}

void Form1::ShowTopmost()
{
    PlaceInWindowOrder(*this, WindowOrder::Topmost);
    // Shown now, so that the rest of the start-up (and its question) happens
    // over a window the user already sees.
    platform_.FlushWindowRequests();
}

void Form1::PrepareEditor()
{
    editor_ = new Form2(state_, platform_, dialogs_, this);
    editor_->ShowMarkersAsToolTips();
    editor_->setWindowIcon(windowIcon());
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize outer = frameGeometry().size();
    if (outer.width() < kSmallestLayout || outer.height() < kSmallestLayout) {
        return;
    }
    const QRect text = Text1_->geometry();
    LabelVVer_->resize(width(), LabelVVer_->height());
    Text1_->resize(width() - 2 * text.left(), height() - text.top() - text.left());
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    EndProgram();
}

void Form1::EndProgram()
{
    ending_ = true;
    if (editor_ != nullptr) {
        editor_->hide();
    }
    // Leaves every event loop, the editor's modal one included.
    QCoreApplication::exit(0);
}

void Form1::ShowFromSecondStart()
{
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

void Form1::OnPictureClicked(MainPicture picture)
{
    highlight_->Hide();
    OutputContext output{state_, platform_, dialogs_, *this};
    switch (picture) {
    case MainPicture::Companion:
        SendToCompanion(output, MailText());
        break;
    case MainPicture::Clear:
        Text1_->clear();
        break;
    case MainPicture::Settings:
        OpenPatternEditor();
        break;
    case MainPicture::Manual:
        platform_.ShellOpen(state_.InInstall(kManualFileName).u16string());
        break;
    case MainPicture::Export:
        ExportInClickFormat(output, MailText(), *this);
        break;
    case MainPicture::Batch:
        ChooseBatch();
        break;
    }
}

void Form1::ChooseExportFormatAt(const QPoint& at)
{
    highlight_->Hide();
    OutputContext output{state_, platform_, dialogs_, *this};
    ChooseExportFormat(output, MailText(), *this, at);
}

void Form1::ChooseBatch()
{
    // Qt's file dialog picks either files or one folder, never both: the
    // picture offers the two, files first, as the more common.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("batchChoice"));
    QAction* files = menu.addAction(ToQString(kBatchPickFilesAction));
    QAction* folder = menu.addAction(ToQString(kBatchPickFolderAction));
    const QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == files) {
        ChooseBatchFiles();
    } else if (chosen == folder) {
        ChooseBatchFolder();
    }
}

void Form1::ChooseBatchFolder()
{
    QFileDialog dialog(this, ToQString(kBatchFolderDialogTitle),
                       ToQString(platform_.DesktopFolder(NativeId())));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || ending_ || dialog.selectedFiles().isEmpty()) {
        return;
    }
    OpenBatch({{ToFsPath(UnitsOf(dialog.selectedFiles().front()))}, {}});
}

void Form1::ChooseBatchFiles()
{
    QFileDialog dialog(this, ToQString(kBatchFileDialogTitle),
                       ToQString(platform_.DesktopFolder(NativeId())));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({ToQString(kBatchFileFilter), ToQString(kAllFilesFilter)});
    if (dialog.exec() != QDialog::Accepted || ending_) {
        return;
    }
    std::vector<std::filesystem::path> inputs;
    for (const QString& file : dialog.selectedFiles()) {
        inputs.push_back(ToFsPath(UnitsOf(file)));
    }
    if (!inputs.empty()) {
        OpenBatch({std::move(inputs), {}});
    }
}

} // namespace quilla
