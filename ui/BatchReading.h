#pragma once

#include "batch/BatchRow.h"
#include "batch/BatchRun.h"
#include "batch/MailSources.h"
#include "core/AnsiCodec.h"
#include "core/FieldTable.h"
#include "core/PatternLoading.h"

#include <QObject>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace quilla {

// A batch read off the user interface's thread: the sources listed, the mails
// read by the runner's workers (BatchRun.h), duplicates marked, and the rows
// handed to the window's thread in order, a chunk at a time with the progress
// (about ten times a second), so that the table grows without a repaint per
// row. Cancel() stops the run within a chunk of reading; the rows delivered
// until then are all there is.
class BatchReading final : public QObject
{
    Q_OBJECT

public:
    // Starts at once; `codec` must outlive the reading.
    BatchReading(BatchInputs inputs, PatternState pattern, MarkerSet markers, const AnsiCodec& codec,
                 QObject* parent = nullptr);
    // Stops the reading and waits for its thread.
    ~BatchReading() override;

    void Cancel();

signals:
    // Rows in the batch's order, right after those of the signal before.
    void RowsRead(std::shared_ptr<std::vector<BatchRow>> rows, BatchProgress progress);
    // The end: every mail has its row (Finished), or the reading was stopped.
    void Ended(BatchEnd end);

private:
    void Run(std::stop_token stop, BatchInputs inputs, PatternState pattern, MarkerSet markers,
             const AnsiCodec& codec);
    // Hands the rows delivered since the last time to the window's thread.
    void Hand(const BatchProgress& progress);

    std::mutex mutex_;
    std::vector<BatchRow> delivered_;
    std::jthread thread_;
};

} // namespace quilla
