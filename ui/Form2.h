#pragma once

#include "app/ApplicationState.h"
#include "app/UserDialogs.h"
#include "batch/MailSources.h"
#include "platform/Platform.h"

#include <QDialog>
#include <array>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QPushButton;

namespace quilla {

class HoverHighlight;
class MailTextBox;
class ProposalPanel;

// The pattern editor: the user drops a sample mail into Text1 and marks each
// field's value with its button CommandM(i); or picks one to five mails of
// the form with CommandPropose ("メールから作る"), or drops two or more on
// Text1, and confirms the markers proposed on the first (ProposalPanel.h).
// It is made once, shown modally by the main window and only ever hidden,
// never closed, while the program runs.
class Form2 final : public QDialog
{
    Q_OBJECT

public:
    Form2(ApplicationState& state, Platform& platform, UserDialogs& dialogs, QWidget* parent);

    // Gives each field button its marker as its tooltip.
    void ShowMarkersAsToolTips();

    // The editor's text with CR LF line ends.
    std::u16string EditorText() const;
    void SetEditorText(std::u16string_view text);

    // Shows the editor modally; returns once it is hidden again.
    void ShowModal();

    // The click on CommandM(index).
    void InsertMarker(int index);
    // The editor's one way of closing: save after a question, then hide.
    // Ctrl+S does it too, in the editor and in the proposals' panel.
    void SavePatternAndHide();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    // The toolbar pictures, by their index in Image1.
    enum class Picture
    {
        Save = 0,
        Manual = 1,
        MakersPage = 2,
        New = 3,
    };
    void OnPictureClicked(Picture picture);
    void OpenManual();
    // The click on CommandPropose: the mails from a file dialog.
    void ChooseMailsToPropose();
    // Puts the pattern proposed from the mails into Text1 and lists its
    // proposals; a mail that cannot be read, too many or too few mails, or no
    // field found is said in a message box, and Text1 keeps its text.
    void ProposeFromMails(const BatchInputs& inputs);
    // The proposals' panel, made when first needed.
    ProposalPanel& Proposals();
    // Empties and hides the proposals' panel, if there is one.
    void ClearProposals();
    // Puts the editor's frame at the centre of the screen.
    void PlaceAtScreenCentre();
    // The frame the editor will have when shown.
    QMargins ExpectedFrame();

    ApplicationState& state_;
    Platform& platform_;
    UserDialogs& dialogs_;
    HoverHighlight* highlight_ = nullptr;
    std::array<QPushButton*, kFieldCount> CommandM_{};
    MailTextBox* Text1_ = nullptr;
    ProposalPanel* proposals_ = nullptr; // made at the first proposal
    bool placed_ = false;
};

} // namespace quilla
