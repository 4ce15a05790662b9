#include "ui/MessageBoxDialogs.h"

#include "app/UserTexts.h"
#include "core/TextLines.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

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
    if (buttons == MessageButtons::YesNoCancel) {
        cancel = box.addButton(ToQString(kCancelButton), QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cancel"));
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
