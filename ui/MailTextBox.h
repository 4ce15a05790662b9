#pragma once

#include "app/UserDialogs.h"
#include "batch/MailSources.h"
#include "core/VirtualFiles.h"

#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <vector>

namespace quilla {

struct MailIntake;

// A text box that takes a mail however it arrives: dropped or pasted text as
// any text box does; a mail file (.eml, mbox), an HTML page or a text file,
// dropped from a file manager or mail program or pasted after copying it
// there, as the text a person reads in it, in place of the box's text; the
// messages a Windows mail program drags as virtual files (VirtualFiles.h),
// likewise; and HTML alone as its text. What cannot be read is said in a
// message box, and the box keeps its text.
class MailTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    MailTextBox(UserDialogs& dialogs, std::u16string_view caption, QWidget* parent);

    // What the box does with several mails arriving at once (several files, a
    // folder, an mbox file of several mails, several virtual files): hands
    // their paths, or the virtual files as held mails, to `take` once the
    // drop or paste is over. Without it the box reads the first mail and says
    // how many there were.
    using SeveralMailsTaker = std::function<void(BatchInputs)>;
    void TakeSeveralMailsWith(SeveralMailsTaker take) { takeSeveral_ = std::move(take); }

    // Keeps `pixels` free under the text, above the horizontal scroll bar, for
    // a line shown there (FootLine.h); 0 gives the room back to the text.
    void ReserveFoot(int pixels);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void TakeVirtualFiles(std::vector<VirtualFile> files);
    void TakeIntake(const MailIntake& intake, bool moreFiles);
    void ReplaceText(const std::u16string& crLfText);
    // Said once the drop or paste is over: a box shown inside a drop would hold
    // the program the mail came from until it is answered.
    void Tell(std::u16string text, MessageIcon icon);

    UserDialogs& dialogs_;
    std::u16string caption_;
    SeveralMailsTaker takeSeveral_;
};

} // namespace quilla
