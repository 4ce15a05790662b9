#include "batch/BatchRun.h"

#include "batch/SourceMails.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace quilla {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// Mails read ahead of the next row to deliver, per worker: enough to keep
// the workers busy while one takes long over a big mail.
constexpr std::size_t kAheadPerWorker = 16;
// The threads wake one another in batches of a quarter of the mails read
// ahead, not for every mail: a sleeping thread woken for one mail costs two
// switches of the processor, a fifth of what reading a small mail costs.
constexpr std::size_t kBatchesAhead = 4;
// Bytes of mails waiting for a worker; one mail always goes, whatever its size.
constexpr std::size_t kQueuedBytes = std::size_t{32} << 20;

class Run
{
public:
    Run(const std::vector<BatchSource>& sources, const MailReading& read, std::stop_token stop,
        unsigned workers)
        : sources_(sources), read_(read), stop_(std::move(stop)),
          workers_(workers != 0 ? workers : std::max(1u, std::thread::hardware_concurrency())),
          ahead_(kAheadPerWorker * workers_), handOver_(ahead_ / kBatchesAhead)
    {
        for (const BatchSource& source : sources_) {
            bytesTotal_ += source.size;
        }
    }

    BatchEnd Deliver(const RowDelivery& deliver, const ProgressReport& progress)
    {
        // Both the caller's stop and a failure end the threads.
        const std::stop_callback onStop(stop_, [this] { Stop(); });
        {
            std::vector<std::jthread> threads;
            threads.emplace_back([this] { Produce(); });
            for (unsigned i = 0; i < workers_; ++i) {
                threads.emplace_back([this] { Work(); });
            }
            try {
                DeliverRows(deliver, progress);
            } catch (...) {
                Fail(std::current_exception());
            }
            Stop();
        }
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        const bool complete = allRead_ && delivered_ == produced_;
        ReportProgress(progress);
        return complete ? BatchEnd::Finished : BatchEnd::Cancelled;
    }

private:
    void Stop()
    {
        internalStop_.request_stop();
        const std::lock_guard lock(mutex_);
        room_.notify_all();
        queued_.notify_all();
        rowsReady_.notify_all();
    }

    void Fail(std::exception_ptr failure)
    {
        {
            const std::lock_guard lock(mutex_);
            if (!failure_) {
                failure_ = std::move(failure);
            }
        }
        Stop();
    }

    bool Stopping() const { return internalStop_.stop_requested(); }

    // Whether the producer's next mail (`waiting_`) may go into the queue,
    // with room for `more` mails after it.
    bool RoomFor(std::size_t more) const
    {
        const bool roomAhead = waiting_.position + more < delivered_ + ahead_;
        const bool roomInBytes = queuedBytes_ == 0 || queuedBytes_ + waiting_.bytes <= kQueuedBytes;
        return roomAhead && roomInBytes;
    }

    // Called with the lock held after a mail left the queue or rows were delivered.
    void WakeProducer()
    {
        if (producerWaits_ && RoomFor(handOver_)) {
            room_.notify_one();
        }
    }

    void Produce()
    {
        try {
            SourceMails mails(sources_, internalStop_.get_token());
            BatchMail mail;
            while (mails.Next(mail)) {
                bytesRead_ = mails.BytesRead();
                std::unique_lock lock(mutex_);
                waiting_ = {mail.position, mail.bytes.size()};
                if (!RoomFor(0)) {
                    // Once full, the queue is filled again only when a batch fits.
                    producerWaits_ = true;
                    room_.wait(lock, [&] { return Stopping() || RoomFor(handOver_); });
                    producerWaits_ = false;
                }
                if (Stopping()) {
                    break;
                }
                queuedBytes_ += mail.bytes.size();
                queue_.push_back(std::move(mail));
                ++produced_;
                if (idleWorkers_ > 0) {
                    queued_.notify_one();
                }
            }
            bytesRead_ = mails.BytesRead();
            const std::lock_guard lock(mutex_);
            allRead_ = !mails.Stopped() && !Stopping();
        } catch (...) {
            Fail(std::current_exception());
        }
        const std::lock_guard lock(mutex_);
        producerDone_ = true;
        queued_.notify_all();
        rowsReady_.notify_one();
    }

    void Work()
    {
        for (;;) {
            BatchMail mail;
            {
                std::unique_lock lock(mutex_);
                ++idleWorkers_;
                queued_.wait(lock, [&] { return Stopping() || !queue_.empty() || producerDone_; });
                --idleWorkers_;
                if (Stopping() || queue_.empty()) {
                    return;
                }
                mail = std::move(queue_.front());
                queue_.pop_front();
                queuedBytes_ -= mail.bytes.size();
                WakeProducer();
            }
            try {
                BatchRow row = read_(mail);
                row.position = mail.position;
                row.source = std::move(mail.source);
                const std::lock_guard lock(mutex_);
                ready_.emplace(row.position, std::move(row));
                // The deliverer is woken for a batch of rows, or for what
                // there is when no more mails wait to be read.
                const bool next = ready_.begin()->first == delivered_;
                if (next && (ready_.size() >= handOver_ || queue_.empty())) {
                    rowsReady_.notify_one();
                }
            } catch (...) {
                Fail(std::current_exception());
                return;
            }
        }
    }

    void DeliverRows(const RowDelivery& deliver, const ProgressReport& progress)
    {
        Clock::time_point lastReport = Clock::now();
        std::vector<BatchRow> rows;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                rowsReady_.wait_until(lock, lastReport + kProgressInterval, [&] {
                    return Stopping() || ready_.contains(delivered_) ||
                           (producerDone_ && delivered_ == produced_);
                });
                if (Stopping() || (producerDone_ && delivered_ == produced_)) {
                    return;
                }
                for (auto next = ready_.find(delivered_);
                     next != ready_.end() && next->first == delivered_ + rows.size();
                     next = ready_.erase(next)) {
                    rows.push_back(std::move(next->second));
                }
            }
            std::size_t done = 0;
            for (BatchRow& row : rows) {
                if (Stopping()) {
                    break;
                }
                deliver(std::move(row));
                ++done;
            }
            rows.clear();
            {
                const std::lock_guard lock(mutex_);
                delivered_ += done;
                WakeProducer();
            }
            if (Clock::now() - lastReport >= kProgressInterval) {
                ReportProgress(progress);
                lastReport = Clock::now();
            }
        }
    }

    void ReportProgress(const ProgressReport& progress)
    {
        if (progress) {
            BatchProgress now;
            {
                const std::lock_guard lock(mutex_);
                now.mailsDone = delivered_;
            }
            now.bytesRead = bytesRead_;
            now.bytesTotal = bytesTotal_;
            progress(now);
        }
    }

    const std::vector<BatchSource>& sources_;
    const MailReading& read_;
    std::stop_token stop_;
    const unsigned workers_;
    const std::size_t ahead_;
    const std::size_t handOver_; // mails a sleeping thread is woken for at once
    std::uintmax_t bytesTotal_ = 0;
    std::atomic<std::uintmax_t> bytesRead_{0};
    std::stop_source internalStop_;

    std::mutex mutex_;
    std::condition_variable room_;      // the producer waits here for room in the queue
    std::condition_variable queued_;    // the workers, for a mail
    std::condition_variable rowsReady_; // the deliverer, for the next rows
    std::deque<BatchMail> queue_;
    std::size_t queuedBytes_ = 0;
    std::size_t produced_ = 0;
    struct Waiting
    {
        std::size_t position = 0;
        std::size_t bytes = 0;
    };
    Waiting waiting_; // the producer's next mail
    bool producerWaits_ = false;
    unsigned idleWorkers_ = 0;
    bool producerDone_ = false;
    bool allRead_ = false;                  // every source's mails went into the queue
    std::map<std::size_t, BatchRow> ready_; // rows read, waiting for an earlier one
    std::size_t delivered_ = 0;
    std::exception_ptr failure_;
};

} // namespace

BatchEnd RunBatch(const std::vector<BatchSource>& sources, const MailReading& read,
                  const RowDelivery& deliver, const ProgressReport& progress, std::stop_token stop,
                  unsigned workers)
{
    Run run(sources, read, std::move(stop), workers);
    return run.Deliver(deliver, progress);
}

} // namespace quilla
