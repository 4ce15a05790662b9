#pragma once

#include "core/AnsiCodec.h"
#include "core/IoStatus.h"
#include "shipping/LabelLayout.h"
#include "shipping/LabelRow.h"

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace quilla {

// One file for the carrier's import: its name and its text.
struct LabelFile
{
    std::u16string name;
    std::u16string text;
};

// The files of `rows` for a preset, written at `writtenAt` (local time): the
// captions first where the layout has a header row, then a line per row,
// every line ending in CR LF. Cells are quoted as the single export quotes
// them (QuotedCsvCell), but without its formula guard: the carrier's program
// imports the text as it stands and would print the guard's apostrophe on the
// label, and Quilla never opens these files in a spreadsheet. Every row given
// goes into the files, 要確認 ones too; the caller chooses which to give. The
// name is PREFIX_YYYYMMDD-HHMM.csv; a layout with a row limit gets files of
// that many rows, named _01, _02, ... before ".csv". No rows, no files.
std::vector<LabelFile> LabelFiles(Preset preset, const std::vector<LabelRow>& rows, const std::tm& writtenAt);

// How far writing the files went.
struct LabelFilesWritten
{
    std::size_t count = 0; // the files written, in order, before any failure
    IoStatus status;       // the failure of the next file, success when all were written
};

// Writes the files into `folder` in code page 932, each in one piece
// (core/WholeFile.h): a file that fails leaves whatever was at its name, and
// the files after it are not written.
LabelFilesWritten WriteLabelFiles(const std::filesystem::path& folder, const std::vector<LabelFile>& files,
                                  const AnsiCodec& codec);

} // namespace quilla
