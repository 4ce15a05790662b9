/*
 * Turns label rows into CSV texts and writes them. LabelFiles cuts the rows into chunks of the
 * layout's row limit. It names each chunk from the preset's prefix, the time and its number, and
 * fills it with the optional caption line and one quoted line per row. WriteLabelFiles encodes
 * each text with the codec and writes the files in order.
 */
#include "shipping/LabelFiles.h"

#include "core/CsvRow.h"
#include "core/Utf8Text.h"
#include "core/WholeFile.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace quilla {

namespace {

template <typename Cells> void AppendLine(std::u16string& text, const Cells& cells)
{
    bool first = true;
    for (const auto& cell : cells) {
        if (!first) {
            text += u',';
        }
        first = false;
        text += QuotedCsvCell(cell);
    }
    text += kCsvLineEnd;
}

std::u16string FileName(const PresetLayout& layout, const std::tm& writtenAt, std::size_t number)
{
    std::array<char, 64> stamp{};
    // std::tm counts years from 1900 and months from 0, so both are shifted for the stamp.
    std::snprintf(stamp.data(), stamp.size(), "_%04d%02d%02d-%02d%02d", writtenAt.tm_year + 1900,
                  writtenAt.tm_mon + 1, writtenAt.tm_mday, writtenAt.tm_hour, writtenAt.tm_min);
    std::u16string name = std::u16string(layout.fileNamePrefix) + FromUtf8(stamp.data());
    if (layout.rowsPerFile > 0) {
        const std::string digits = std::to_string(number);
        // Numbers below 10 get a leading zero: 3 gives "_03", 12 gives "_12".
        name += (digits.size() < 2 ? u"_0" : u"_") + FromUtf8(digits);
    }
    return name + u".csv";
}

} // namespace

std::vector<LabelFile> LabelFiles(Preset preset, const std::vector<LabelRow>& rows, const std::tm& writtenAt)
{
    const PresetLayout& layout = LayoutOf(preset);
    // Without a row limit every row goes in one file; the max keeps the loop's step at least 1.
    const std::size_t perFile =
        layout.rowsPerFile > 0 ? layout.rowsPerFile : std::max<std::size_t>(rows.size(), 1);
    std::vector<std::u16string_view> captions;
    for (const ColumnLayout& column : layout.columns) {
        captions.push_back(column.caption);
    }
    std::vector<LabelFile> files;
    for (std::size_t start = 0; start < rows.size(); start += perFile) {
        LabelFile file{FileName(layout, writtenAt, files.size() + 1), {}};
        if (layout.headerRow) {
            AppendLine(file.text, captions);
        }
        // The last chunk may be short: 250 rows at 100 per file give 100, 100 and 50.
        for (std::size_t row = start; row < std::min(rows.size(), start + perFile); ++row) {
            AppendLine(file.text, rows[row].cells);
        }
        files.push_back(std::move(file));
    }
    return files;
}

LabelFilesWritten WriteLabelFiles(const std::filesystem::path& folder, const std::vector<LabelFile>& files,
                                  const AnsiCodec& codec)
{
    LabelFilesWritten written;
    for (const LabelFile& file : files) {
        written.status = ReplaceFileContents(folder / file.name, codec.Encode(file.text));
        if (!written.status) {
            break;
        }
        ++written.count;
    }
    return written;
}

} // namespace quilla
