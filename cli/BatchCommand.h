#pragma once

#include "cli/BatchInterruption.h"
#include "cli/CommandLine.h"
#include "platform/Platform.h"

namespace quilla {

// quilla-batch on its inputs: the mails read with the pattern (the data
// folder's zetra.sys unless one is named), one row per mail, duplicates
// marked, the rows whose readings differ written with the reading asked for
// (they stay 要確認), the CSV written whole to its file or to standard output.
// Standard error gets a progress line while it reads (a terminal only), a line
// for each row that is not OK (source, status, reason), the summary, and the
// warning when far more rows than in the last batch with this pattern are not
// OK. The batch is filed in the data folder's history, as the batch window
// files it, when that folder exists (the window makes it; this program never
// does).
//
// With a --format preset, the rows the CSV would hold go instead into the
// carrier's label files (cli/LabelOutput.h), with the shop's label settings
// (--label-settings, else the data folder's zetra-label.sys, else the
// defaults): into the folder --output names, the current one without it, or
// standard output for "-" where the layout gives one file. A 要確認 label
// row is held back unless asked for, and the exit status is then 1.
//
// The user's interrupt (`interruption`) stops the reading at the next row:
// no CSV file is put in place (an old one stays as it was), standard output
// gets no row after the last whole one, and standard error says so with the
// number of mails read; nothing is filed in the history. Returns the exit
// status (CommandLine.h).
int RunBatchCommand(const BatchOptions& options, Platform& platform, BatchInterruption& interruption);

} // namespace quilla
