#include "ui/MessageBoxDialogs.h"

#include "app/UserTexts.h"
#include "core/TextLines.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace quilla {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Swallows what would otherwise answer a box without being one of its
// buttons: Escape (QMessageBox would take いいえ for it) and the window
// system's close request.
class NoEscapeAnswer final : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            return true;
        }
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A box's text may take 1/kTextHeightShare of the screen's height before it scrolls.
constexpr int kTextHeightShare = 2;

// A text taller than half the screen (the reading question lists every field
// it asks about) scrolls inside the box instead of pushing the buttons off
// the screen: QMessageBox would grow past it. Its label moves into a scroll
// area in the same place of the box's layout.
void ScrollLongText(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen();
    if (label == nullptr || grid == nullptr || screen == nullptr) {
        return;
    }
    const int limit = screen->availableGeometry().height() / kTextHeightShare;
    if (label->sizeHint().height() <= limit) {
        return;
    }
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("textScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    delete grid->replaceWidget(label, scroll);
    scroll->setWidget(label);
    scroll->setMinimumSize(label->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width(),
                           limit);
}

} // namespace

MessageAnswer MessageBoxDialogs::Show(std::u16string_view title, std::u16string_view text, MessageIcon icon,
                                      MessageButtons buttons)
{
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr) {
        parent = owner_;
    }
    QMessageBox box(BoxIcon(icon), ToQString(title), QString::fromStdU16String(FromCrLf(text)),
                    QMessageBox::NoButton, parent);
    ScrollLongText(box);
    if (buttons == MessageButtons::Ok) {
        box.setDefaultButton(box.addButton(ToQString(kOkButton), QMessageBox::AcceptRole));
        box.exec();
        return MessageAnswer::Ok;
    }
    // Labelled as Japanese Windows labels them, and answered as there with
    // the Y or N key alone (QMessageBox takes a button's mnemonic without Alt).
    QPushButton* yes = box.addButton(ToQString(kYesButton), QMessageBox::YesRole);
    QPushButton* no = box.addButton(ToQString(kNoButton), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("yes"));
    no->setObjectName(QStringLiteral("no"));
    box.setDefaultButton(yes);
    QPushButton* cancel = nullptr;
    if (buttons == MessageButtons::YesNoCancel || buttons == MessageButtons::YesNoCancelDefaultCancel) {
        cancel = box.addButton(ToQString(kCancelButton), QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cancel"));
    }
    if (buttons == MessageButtons::YesNoCancelDefaultCancel) {
        box.setDefaultButton(cancel);
    }
    // A Yes/No box has no answer for Escape or its close box, as on Windows:
    // only a deliberate いいえ discards. With キャンセル, both answer Cancel.
    NoEscapeAnswer withoutEscape;
    if (cancel != nullptr) {
        box.setEscapeButton(cancel);
    } else {
        box.installEventFilter(&withoutEscape);
    }
    box.exec();
    if (box.clickedButton() == yes) {
        return MessageAnswer::Yes;
    }
    return box.clickedButton() == no || cancel == nullptr ? MessageAnswer::No : MessageAnswer::Cancel;
}

} // namespace quilla
