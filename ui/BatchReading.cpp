/*
 * Runs a batch on a std::jthread started in the constructor. Run lists the sources, lets RunBatch
 * read each mail through the pattern and markers, marks duplicates and appends each row to
 * delivered_. Hand is called with each progress report: it swaps out the rows gathered so far and
 * queues them, with the progress, to the object's thread as RowsRead. delivered_ is shared between
 * the delivering callback and Hand, so both take mutex_. The end is queued as Ended, and the
 * destructor stops and joins the thread before the object goes.
 */
#include "ui/BatchReading.h"

#include "batch/Duplicates.h"
#include "batch/MailReading.h"
#include "batch/MailSources.h"

namespace quilla {

BatchReading::BatchReading(BatchInputs inputs, PatternState pattern, MarkerSet markers,
                           const AnsiCodec& codec, QObject* parent)
    : QObject(parent)
{
    // The inputs, pattern and markers are moved into the thread; codec is held by reference only.
    thread_ = std::jthread([this, inputs = std::move(inputs), pattern = std::move(pattern),
                            markers = std::move(markers), &codec](std::stop_token stop) mutable {
        Run(stop, std::move(inputs), std::move(pattern), std::move(markers), codec);
    });
}

BatchReading::~BatchReading()
{
    // Stop is asked first, so that RunBatch returns within a chunk instead of reading every mail
    // before the join.
    thread_.request_stop();
    thread_.join();
}

void BatchReading::Cancel()
{
    thread_.request_stop();
}

void BatchReading::Run(std::stop_token stop, BatchInputs inputs, PatternState pattern, MarkerSet markers,
                       const AnsiCodec& codec)
{
    const BatchPattern reading(std::move(pattern), std::move(markers), codec);
    DuplicateFinder duplicates;
    // Cancelled stays unless RunBatch returns its own end, so a throw is reported as a stopped
    // reading.
    BatchEnd end = BatchEnd::Cancelled;
    try {
        // Listing a folder of many files takes a while: it is done here too.
        const std::vector<BatchSource> sources = ListMailSources(inputs);
        end = RunBatch(
            sources, [&reading](const BatchMail& mail) { return ReadBatchMail(mail, reading); },
            [this, &duplicates](BatchRow&& row) {
                duplicates.Mark(row);
                const std::lock_guard lock(mutex_);
                delivered_.push_back(std::move(row));
            },
            [this](const BatchProgress& progress) { Hand(progress); }, stop);
    } catch (const std::exception&) {
        // Out of memory, or a thread that could not start: the rows so far stay.
        end = BatchEnd::Cancelled;
    }
    // Queued with this as context, so Ended is emitted on the object's thread, after the RowsRead
    // calls queued before it.
    QMetaObject::invokeMethod(
        this, [this, end] { emit Ended(end); }, Qt::QueuedConnection);
}

void BatchReading::Hand(const BatchProgress& progress)
{
    // Swapping under the lock leaves delivered_ empty for the next rows and holds the lock only
    // for the swap.
    auto rows = std::make_shared<std::vector<BatchRow>>();
    {
        const std::lock_guard lock(mutex_);
        rows->swap(delivered_);
    }
    QMetaObject::invokeMethod(
        this, [this, rows, progress] { emit RowsRead(rows, progress); }, Qt::QueuedConnection);
}

} // namespace quilla
