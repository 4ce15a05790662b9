#pragma once

#include "app/ApplicationState.h"
#include "app/StartUp.h"
#include "app/UserDialogs.h"
#include "batch/MailSources.h"
#include "output/OutputContext.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace quilla {

class BatchWindow;
class FootLine;
class Form2;
class HoverHighlight;
class MailTextBox;
class ValueMarks;
class WindowRequestFilter;

// The main window's toolbar pictures, by their index in Image1.
enum class MainPicture
{
    Companion = 0,
    Clear = 1,
    Settings = 2,
    Manual = 3,
    Export = 8,
    Batch = 9,
};

// The main window: the mail text box Text1 and the toolbar. It owns the run's
// state, and its load runs the start-up sequence.
class Form1 final : public QWidget, public StartUpWindow, public OutputWindow
{
    Q_OBJECT

public:
    Form1(Platform& platform, UserDialogs& dialogs);
    ~Form1() override;

    // The load event: the start-up sequence.
    StartUpResult Load();

    // The mail in Text1 with CR LF line ends, as the outputs take it.
    std::u16string MailText() const;

    // Shows the editor with the loaded pattern; returns once it is closed and
    // the pattern has been reloaded.
    void OpenPatternEditor() override;

    NativeWindow NativeId() override;
    void WaitUntilActive(std::chrono::milliseconds patience) override;
    ApplicationState& State() { return state_; }
    // Reads many mails at once in the batch window, in place of one open
    // before; null when none is open.
    void OpenBatch(BatchInputs inputs);
    BatchWindow* Batch() const;
    // The editor; null until the start-up sequence has made it.
    Form2* Editor() const { return editor_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowVersion(std::u16string_view caption) override;
    void ShowTopmost() override;
    void PrepareEditor() override;
    void OnPictureClicked(MainPicture picture);
    // The export picture's right-click menu at `at` (global): the format to write.
    void ChooseExportFormatAt(const QPoint& at);
    // The toolbar's 一括読み取り: the user picks the mail files, mbox files and
    // Outlook messages to read.
    // 一括読み取り: a menu of the two ways to choose, files or a folder.
    void ChooseBatch();
    void ChooseBatchFiles();
    void ChooseBatchFolder();
    // Any request to close the main window: the program ends at once, an open
    // editor with it, and nothing is saved.
    void EndProgram();
    // A second start's request: the window comes to the front, restored.
    void ShowFromSecondStart();

    ApplicationState state_;
    Platform& platform_;
    UserDialogs& dialogs_;
    QLabel* LabelVVer_ = nullptr;
    MailTextBox* Text1_ = nullptr;
    FootLine* foot_ = nullptr;    // owned by Text1_
    ValueMarks* marks_ = nullptr; // owned by Text1_
    HoverHighlight* highlight_ = nullptr;
    Form2* editor_ = nullptr;
    QPointer<BatchWindow> batch_;
    std::unique_ptr<WindowRequestFilter> windowRequests_;
    bool ending_ = false;
};

} // namespace quilla
