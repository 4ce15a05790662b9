#pragma once

#include "batch/BatchRow.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The sources of a batch's rows, each file once: the many mails of an mbox
// file share its path instead of holding a copy each.
class SourceFiles
{
public:
    std::uint32_t Index(const std::filesystem::path& file);
    const std::filesystem::path& operator[](std::uint32_t index) const { return files_[index]; }

private:
    std::vector<std::filesystem::path> files_;
};

// A batch row as the batch window keeps it, for batches of a quarter of a
// million mails: the landmark values of the fields the pattern defines, the
// positional values only where they differ, the headers and the reason, all
// in one string; the source as an index into the batch's files (and a held
// mail's number). A BatchRow holds every field twice (about 2 KB a row); this
// keeps what the table and the CSV show (a few hundred bytes). The Message-ID and the text's hash are
// left out: duplicates are marked before a row reaches the window.
class KeptBatchRow
{
public:
    // `definedFields`: the pattern's defined fields, in field order.
    KeptBatchRow(BatchRow&& row, const std::vector<std::size_t>& definedFields, SourceFiles& files);

    RowStatus Status() const { return status_; }
    RowReading Chosen() const { return chosen_; }
    void Choose(RowReading reading) { chosen_ = reading; }
    bool Differs(std::size_t field) const { return differing_[field]; }
    bool OutOfShape(std::size_t field) const { return outOfShape_[field]; }
    // The value of the defined field at `definedIndex` in `definedFields` in a reading.
    std::u16string_view Value(std::size_t definedIndex, std::size_t field, RowReading reading) const;
    std::u16string_view From() const { return Piece(FromPiece()); }
    std::u16string_view Subject() const { return Piece(FromPiece() + 1); }
    std::u16string_view Date() const { return Piece(FromPiece() + 2); }
    std::u16string_view Reason() const { return Piece(FromPiece() + 3); }
    MailSource Source(const SourceFiles& files) const { return {files[file_], numberInFile_, held_}; }

    // The row as the batch read it, at `position`, for the CSV and the
    // hand-off (without the Message-ID and the hash, which only the reading needs).
    BatchRow Expanded(std::size_t position, const std::vector<std::size_t>& definedFields,
                      const SourceFiles& files) const;

private:
    void AddPiece(std::u16string_view piece);
    std::u16string_view Piece(std::size_t number) const;
    std::size_t FromPiece() const { return defined_ + positionsKept_.count(); }

    // Each piece behind its length in two units (high, low).
    std::u16string pieces_;
    std::size_t numberInFile_ = 0;
    std::uint32_t file_ = 0;
    std::uint32_t held_ = 0; // MailSource::held
    std::bitset<kFieldCount> differing_;
    std::bitset<kFieldCount> outOfShape_;
    std::bitset<kFieldCount> positionsKept_; // the defined fields among those that differ
    std::uint8_t defined_ = 0;
    RowStatus status_ = RowStatus::Ok;
    RowReading chosen_ = RowReading::Landmarks;
};

} // namespace quilla
