#include "ui/Form2.h"

#include "app/MarkerInsertion.h"
#include "app/PatternEditing.h"
#include "app/ProposedPattern.h"
#include "app/UserTexts.h"
#include "core/FieldTable.h"
#include "ui/Appearance.h"
#include "ui/HoverHighlight.h"
#include "ui/NativeWindowId.h"
#include "ui/PictureButton.h"
#include "ui/ProposalMails.h"
#include "ui/ProposalPanel.h"
#include "ui/QtText.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/WindowOrder.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextCursor>
#include <QWindow>
#include <algorithm>

namespace quilla {

namespace {

// Where each field's button stands, in twips.
constexpr std::array<QRect, kFieldCount> kButtonPlaces = [] {
    std::array<QRect, kFieldCount> places{};
    places[Field::PostalCode] = TwipsRect(7560, 2040, 1215, 375);
    places[Field::Address1] = TwipsRect(7560, 2400, 3015, 375);
    places[Field::Address2] = TwipsRect(7560, 2760, 3015, 375);
    places[Field::Address3] = TwipsRect(7560, 3120, 3015, 375);
    places[Field::Name1] = TwipsRect(7560, 1440, 1815, 495);
    places[Field::Name2] = TwipsRect(9360, 1440, 1215, 495);
    places[Field::Phone1] = TwipsRect(7560, 3480, 1575, 375);
    places[Field::Phone2] = TwipsRect(9120, 3480, 1455, 375);
    places[Field::MailAddress] = TwipsRect(7560, 3840, 3015, 375);
    places[Field::Url] = TwipsRect(7560, 4200, 3015, 375);
    places[Field::Data1] = TwipsRect(7560, 6600, 615, 375);
    places[Field::Data2] = TwipsRect(8160, 6600, 615, 375);
    places[Field::Data3] = TwipsRect(8760, 6600, 615, 375);
    places[Field::Data4] = TwipsRect(9360, 6600, 615, 375);
    places[Field::Data5] = TwipsRect(9960, 6600, 615, 375);
    places[Field::Data6] = TwipsRect(7560, 6960, 615, 375);
    places[Field::Data7] = TwipsRect(8160, 6960, 615, 375);
    places[Field::Data8] = TwipsRect(8760, 6960, 615, 375);
    places[Field::Data9] = TwipsRect(9360, 6960, 615, 375);
    places[Field::Data10] = TwipsRect(9960, 6960, 615, 375);
    places[Field::Memo1] = TwipsRect(7560, 4680, 3015, 375);
    places[Field::Memo2] = TwipsRect(7560, 5040, 3015, 375);
    places[Field::Memo3] = TwipsRect(7560, 5400, 3015, 375);
    places[Field::Memo4] = TwipsRect(7560, 5760, 3015, 375);
    places[Field::Memo5] = TwipsRect(7560, 6120, 3015, 375);
    return places;
}();
static_assert(std::ranges::none_of(kButtonPlaces, &QRect::isNull), "a place for every field's button");

QLabel* MakeBar(QWidget* parent, const QString& name, const QRect& place, const QColor& background,
                const QColor& text)
{
    auto* bar = new QLabel(parent);
    bar->setObjectName(name);
    bar->setGeometry(place);
    Paint(*bar, background, text);
    return bar;
}

} // namespace

Form2::Form2(ApplicationState& state, Platform& platform, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      state_(state), platform_(platform), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(ToQString(kEditorCaption));
    setFixedSize(Px(10950), Px(7740));
    setSizeGripEnabled(false);
    setAttribute(Qt::WA_AlwaysShowToolTips); // as the main window's
    Paint(*this, QColor(0x80, 0xFF, 0x80), Qt::black);

    // Made back to front: each control lies over the ones made before it.
    QLabel* topBar = MakeBar(this, QStringLiteral("LabelVVer(0)"), TwipsRect(0, 0, 10950, 720),
                             QColor(0x40, 0x40, 0x40), QColor(0xC0, 0xFF, 0xC0));
    auto* maker = new PictureButton(this, QStringLiteral("Image1(2)"), QStringLiteral(":/pictures/maker"),
                                    TwipsRect(9480, 0, 720, 720),
                                    QStringLiteral("Orvanetホームページへアクセスします"));
    auto* manual = new PictureButton(this, QStringLiteral("Image1(1)"), QStringLiteral(":/pictures/manual"),
                                     TwipsRect(10200, 0, 720, 720), QStringLiteral("説明書"));
    auto* save = new PictureButton(this, QStringLiteral("Image1(0)"), QStringLiteral(":/pictures/save"),
                                   TwipsRect(1440, 0, 720, 720), QStringLiteral("閉じる"));
    QLabel* panel = MakeBar(this, QStringLiteral("LabelVVer(1)"), TwipsRect(120, 960, 10695, 6615),
                            QColor(0xC0, 0xFF, 0xC0), QColor(0x00, 0x00, 0xFF));

    RegisterFontSubstitutes();
    auto* title = new QLabel(QStringLiteral("●データ抽出パターン設定"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    QPalette titleColours = title->palette();
    titleColours.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x80));
    title->setPalette(titleColours);
    // Only moved, never resized: Qt sizes it to its caption when the editor is
    // first shown. Sizing it here would measure the caption and so load the
    // Japanese font while the editor is still hidden.
    title->move(Px(360), Px(1080));

    auto* blank = new PictureButton(this, QStringLiteral("Image1(3)"), QStringLiteral(":/pictures/new"),
                                    TwipsRect(0, 0, 720, 720), QStringLiteral("新規"));
    highlight_ = new HoverHighlight(this);

    for (int index = 0; index < kFieldCount; ++index) {
        auto* button =
            new QPushButton(ToQString(FieldTable()[static_cast<std::size_t>(index)].caption), this);
        button->setObjectName(QStringLiteral("CommandM(%1)").arg(index));
        button->setGeometry(kButtonPlaces[static_cast<std::size_t>(index)]);
        button->setAutoDefault(false);
        highlight_->WatchSurface(button);
        connect(button, &QPushButton::clicked, this, [this, index] { InsertMarker(index); });
        CommandM_[static_cast<std::size_t>(index)] = button;
    }
    // Above the field buttons, in the panel's strip beside the title.
    auto* propose = new QPushButton(ToQString(kProposeAction), this);
    propose->setObjectName(QStringLiteral("CommandPropose"));
    propose->setGeometry(TwipsRect(7560, 1020, 3015, 375));
    propose->setAutoDefault(false);
    propose->setToolTip(ToQString(kProposeActionTip));
    highlight_->WatchSurface(propose);
    connect(propose, &QPushButton::clicked, this, &Form2::ChooseMailsToPropose);
    Text1_ = MakeTextBox(this, TwipsRect(360, 1440, 6855, 5895), dialogs_, kEditorCaption);
    Text1_->TakeSeveralMailsWith([this](const BatchInputs& inputs) { ProposeFromMails(inputs); });
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &Form2::SavePatternAndHide);

    for (QWidget* surface :
         {static_cast<QWidget*>(topBar), static_cast<QWidget*>(panel), static_cast<QWidget*>(title),
          static_cast<QWidget*>(Text1_), Text1_->viewport()}) {
        highlight_->WatchSurface(surface);
    }
    const std::pair<PictureButton*, Picture> pictures[] = {{save, Picture::Save},
                                                           {manual, Picture::Manual},
                                                           {maker, Picture::MakersPage},
                                                           {blank, Picture::New}};
    for (const auto& [button, picture] : pictures) {
        highlight_->WatchPicture(button);
        connect(button, &PictureButton::clicked, this,
                [this, picture = picture] { OnPictureClicked(picture); });
    }

    setTabOrder(propose, Text1_);
    setTabOrder(Text1_, CommandM_[0]);
    for (std::size_t index = 1; index < CommandM_.size(); ++index) {
        setTabOrder(CommandM_[index - 1], CommandM_[index]);
    }
}

void Form2::ShowMarkersAsToolTips()
{
    for (std::size_t index = 0; index < CommandM_.size(); ++index) {
        CommandM_[index]->setToolTip(ToQString(state_.Markers[index]));
    }
}

std::u16string Form2::EditorText() const
{
    return TextForCore(*Text1_);
}

void Form2::SetEditorText(std::u16string_view text)
{
    SetTextFromCore(*Text1_, text);
}

void Form2::ShowModal()
{
    if (!placed_) {
        PlaceAtScreenCentre();
        placed_ = true;
    }
    exec();
}

void Form2::PlaceAtScreenCentre()
{
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const QPoint centre = screen->geometry().center();
    const QMargins frame = ExpectedFrame();
    const QSize outer = size().grownBy(frame);
    const QPoint frameCorner(centre.x() - (outer.width() - 1) / 2, centre.y() - (outer.height() - 1) / 2);
    setGeometry(QRect(frameCorner + QPoint(frame.left(), frame.top()), size()));
}

QMargins Form2::ExpectedFrame()
{
    // Windows knows a window's frame once the window exists. Made with
    // create(), not winId(): winId() marks the editor a native widget, and Qt
    // then makes every sibling native too, the main window's controls among
    // them (the editor is the main window's child). Those would keep drawing
    // into X windows that go with the main window's each time it leaves or
    // rejoins the topmost band.
    create();
    if (const QMargins own = windowHandle()->frameMargins(); !own.isNull()) {
        return own;
    }
    // An X11 window manager frames the editor only when it is first shown.
    // Until then take the main window's frame, drawn by the same window
    // manager, less the resize handle it may draw below a resizable window:
    // the editor's size is fixed, so its bottom edge is as thin as its sides.
    const QWidget* owner = parentWidget();
    if (owner == nullptr || owner->windowHandle() == nullptr) {
        return {};
    }
    const QMargins frame = owner->windowHandle()->frameMargins();
    return {frame.left(), frame.top(), frame.right(), frame.left()};
}

void Form2::InsertMarker(int index)
{
    const std::u16string text = EditorText();
    if (text.empty()) {
        dialogs_.Show(kEditorCaption, kDropSampleFirst, MessageIcon::Warning, MessageButtons::Ok);
        OpenManual();
        return;
    }
    // Counted in the box's own positions: the marker holds no line end, so
    // the edit is the one the CR LF text would get.
    const QTextCursor cursor = Text1_->textCursor();
    const MarkerPlace place =
        PlaceMarker(static_cast<std::size_t>(cursor.selectionStart()),
                    static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart()));
    ReplaceInPlace(*Text1_, static_cast<int>(place.at), static_cast<int>(place.removed),
                   ToQString(state_.Markers[static_cast<std::size_t>(index)]));
}

void Form2::SavePatternAndHide()
{
    // A pattern that could not be written keeps the editor open with the user's text.
    if (SavePattern(state_, platform_.Codec(), dialogs_, EditorText()) != SaveOutcome::Failed) {
        ClearProposals();
        hide();
    }
}

void Form2::closeEvent(QCloseEvent* event)
{
    event->ignore();
    SavePatternAndHide();
}

void Form2::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Windows reports an activation after the fact: one that arrives once the
    // editor has been put away must not show it again.
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow()) {
        PlaceInWindowOrder(*this, WindowOrder::Topmost);
    }
}

void Form2::reject()
{
    // Escape does not close the editor: closing always goes through the save question.
}

void Form2::OnPictureClicked(Picture picture)
{
    highlight_->Hide();
    switch (picture) {
    case Picture::Save:
        SavePatternAndHide();
        break;
    case Picture::Manual:
        OpenManual();
        break;
    case Picture::MakersPage:
        platform_.ShellOpen(kMakerHomePage);
        break;
    case Picture::New:
        ClearProposals();
        SetEditorText(u"");
        break;
    }
}

void Form2::OpenManual()
{
    showMinimized();
    platform_.ShellOpen(state_.InInstall(kManualFileName).u16string());
}

void Form2::ChooseMailsToPropose()
{
    highlight_->Hide();
    const QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
    QFileDialog dialog(this, ToQString(kProposeDialogTitle),
                       ToQString(platform_.DesktopFolder(CurrentNativeWindow(*owner))));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({ToQString(kProposeMailFilter), ToQString(kAllFilesFilter)});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    BatchInputs inputs;
    for (const QString& file : dialog.selectedFiles()) {
        inputs.paths.push_back(ToFsPath(UnitsOf(file)));
    }
    ProposeFromMails(inputs);
}

void Form2::ProposeFromMails(const BatchInputs& inputs)
{
    const ProposalMails mails = ReadProposalMails(inputs);
    if (!mails.problem.empty()) {
        dialogs_.Show(kEditorCaption, mails.problem, MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    const std::vector<Proposal> proposals = ProposePattern(mails.texts);
    if (proposals.empty()) {
        dialogs_.Show(kEditorCaption, kProposeNoField, MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    SetEditorText(ProposedPatternText(mails.texts.front(), proposals, state_.Markers));
    Proposals().Show(mails.texts.front(), proposals, state_.Markers);
}

ProposalPanel& Form2::Proposals()
{
    // Made at the first proposal: its list lays out its header in the fonts
    // of the window, bold among them, which a start-up need not load.
    if (proposals_ == nullptr) {
        proposals_ = new ProposalPanel(*Text1_, this);
        connect(new QShortcut(QKeySequence::Save, proposals_), &QShortcut::activated, this,
                &Form2::SavePatternAndHide);
    }
    return *proposals_;
}

void Form2::ClearProposals()
{
    if (proposals_ != nullptr) {
        proposals_->Clear();
    }
}

} // namespace quilla
