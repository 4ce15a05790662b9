#pragma once

#include "batch/BatchMail.h"
#include "batch/BatchRow.h"
#include "batch/MailSources.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

namespace quilla {

struct BatchProgress
{
    std::size_t mailsDone = 0; // rows delivered
    std::uintmax_t bytesRead = 0;
    std::uintmax_t bytesTotal = 0;
};

// Reads one mail into its row. Called on several threads at once.
using MailReading = std::function<BatchRow(const BatchMail&)>;
using RowDelivery = std::function<void(BatchRow&&)>;
using ProgressReport = std::function<void(const BatchProgress&)>;

enum class BatchEnd
{
    Finished,  // every mail of the sources has its row
    Cancelled, // stopped: the rows delivered so far are all there is
};

// Reads the mails of `sources` (SourceMails) with `read` on worker threads,
// one per processor unless `workers` says otherwise, and hands the rows to
// `deliver` on the calling thread, strictly in the mails' order, each with
// its mail's position and source. `progress` is called on the calling thread
// too, at most about every 100 ms and once at the end.
//
// Memory stays bounded whatever the sources' size: the mails read ahead are
// limited in number and in bytes, and so are the rows waiting for an earlier
// one.
//
// A stop (`stop`) ends the run within a chunk of reading and the mails being
// read at that moment: no row is delivered after it. An exception from
// `read` or `deliver` stops the run and is thrown again here.
BatchEnd RunBatch(const std::vector<BatchSource>& sources, const MailReading& read,
                  const RowDelivery& deliver, const ProgressReport& progress, std::stop_token stop,
                  unsigned workers = 0);

} // namespace quilla
