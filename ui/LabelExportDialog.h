#pragma once

#include "app/UserDialogs.h"
#include "platform/Platform.h"
#include "shipping/LabelLayout.h"
#include "ui/LabelRowsModel.h"

#include <QDialog>
#include <ctime>

class QLabel;
class QPushButton;
class QTableView;

namespace quilla {

// A batch's mails on their way to a carrier's label files: the rows as the
// preset will write them (LabelRowsModel.h), 要確認 ones left out until the
// user mends a value or ticks 含める; デスクトップに書き出す writes the files
// (a file, or for a preset with a row limit, numbered files) to the desktop
// in code page 932 and says which. The files are not opened: they go to the
// carrier's program, and a spreadsheet that opened them would take the
// leading zeros off postal codes and phone numbers if the user saved them.
class LabelExportDialog final : public QDialog
{
    Q_OBJECT

public:
    LabelExportDialog(Preset preset, std::vector<LabelMail> mails, const LabelMapping& mapping,
                      const ShopConstants& constants, const PostalCodeList* postalCodes,
                      const std::tm& writtenAt, Platform& platform, UserDialogs& dialogs, QWidget* parent);

    const LabelRowsModel& Model() const { return *model_; }

private:
    void UpdateSummary();
    void WriteFiles();

    Preset preset_;
    std::tm writtenAt_;
    Platform& platform_;
    UserDialogs& dialogs_;
    LabelRowsModel* model_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* write_ = nullptr;
};

} // namespace quilla
