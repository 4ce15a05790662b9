#pragma once

#include "app/ApplicationState.h"
#include "app/UserDialogs.h"
#include "batch/BatchRow.h"
#include "batch/BatchRun.h"
#include "batch/MailSources.h"
#include "output/OutputContext.h"
#include "platform/Platform.h"
#include "shipping/LabelLayout.h"

#include <QElapsedTimer>
#include <QWidget>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace quilla {

class BatchReading;
class BatchTableModel;

// The batch window: many mails read at once into a table, a row per mail
// with its status (BatchTableModel.h), read off the window's thread
// (BatchReading.h) with a progress bar, its count and rate, and キャンセル.
// Above the table the summary of the statuses and, when the batch went far
// worse than the last one with this pattern, a warning that the form's layout
// may have changed. For the rows that need a look the user chooses the
// reading to write, for all selected rows at once: L the landmark reading, P
// the values at the sample's places (buttons and context menu name the keys).
// CSVに保存 writes the batch CSV to the desktop and opens it; ラベル用CSV
// offers the carriers' label files of the same rows (LabelExportDialog.h),
// filled as the shop's label settings say; the selected row's mail can be
// sent to the companion, as from the main window.
class BatchWindow final : public QWidget
{
    Q_OBJECT

public:
    // Starts reading `inputs` with the pattern as it is now.
    BatchWindow(ApplicationState& state, Platform& platform, UserDialogs& dialogs, OutputWindow& mainWindow,
                BatchInputs inputs, QWidget* parent);
    ~BatchWindow() override;

    const BatchTableModel& Model() const { return *model_; }
    // Whether the reading has ended (finished or cancelled).
    bool Ended() const { return reading_ == nullptr; }

private:
    void TakeRows(std::vector<BatchRow>&& rows, const BatchProgress& progress);
    void End(BatchEnd end);
    void CheckAgainstLastBatch();
    void ChooseForSelection(RowReading reading);
    void SaveCsv();
    void ExportLabels(Preset preset);
    void SendSelectedRow();
    std::vector<int> SelectedRows() const;
    void UpdateButtons();

    ApplicationState& state_;
    Platform& platform_;
    UserDialogs& dialogs_;
    OutputWindow& mainWindow_;
    // The pattern the batch reads with, as it was when the batch started.
    PatternState pattern_;
    MarkerSet markers_;
    // The mails held in memory among the inputs, for the hand-off of their rows.
    std::vector<std::shared_ptr<const VirtualFile>> held_;

    BatchTableModel* model_ = nullptr;
    BatchReading* reading_ = nullptr;
    QElapsedTimer clock_;

    QLabel* summary_ = nullptr;
    QLabel* warning_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* rate_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTableView* table_ = nullptr;
    QAction* useLandmarks_ = nullptr;
    QAction* usePositions_ = nullptr;
    QPushButton* landmarksButton_ = nullptr;
    QPushButton* positionsButton_ = nullptr;
    QPushButton* send_ = nullptr;
    QCheckBox* includeAll_ = nullptr;
    QCheckBox* statusColumns_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* labels_ = nullptr;
};

} // namespace quilla
