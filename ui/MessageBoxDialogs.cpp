#include "ui/MessageBoxDialogs.h"

#include "app/LineEnds.h"
#include "app/UserTexts.h"
#include "ui/QtText.h"

#include <QApplication>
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
    box.setEscapeButton(cancel != nullptr ? cancel : no); // closing the box answers Cancel, or No
    box.exec();
    if (box.clickedButton() == yes) {
        return MessageAnswer::Yes;
    }
    return box.clickedButton() == no || cancel == nullptr ? MessageAnswer::No : MessageAnswer::Cancel;
}

} // namespace quilla
