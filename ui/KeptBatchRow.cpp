/*
 * Packs a batch row into a single char16_t string of length-prefixed pieces, plus bitsets and a
 * file index, and unpacks it back into a BatchRow. The pieces are stored in this order: the
 * landmark values of the defined fields, then the positional values of those defined fields that
 * differ (in field order), then From, Subject, Date and Reason. Value and FromPiece find a piece
 * by counting in this order, so the constructor must append pieces in exactly this order.
 */
#include "ui/KeptBatchRow.h"

namespace quilla {

std::uint32_t SourceFiles::Index(const std::filesystem::path& file)
{
    // Rows come in the batch's order: a file's mails one after another.
    if (files_.empty() || files_.back() != file) {
        files_.push_back(file);
    }
    return static_cast<std::uint32_t>(files_.size() - 1);
}

KeptBatchRow::KeptBatchRow(BatchRow&& row, const std::vector<std::size_t>& definedFields, SourceFiles& files)
    : numberInFile_(row.source.numberInFile), file_(files.Index(row.source.file)),
      held_(static_cast<std::uint32_t>(row.source.held)), differing_(row.differing),
      outOfShape_(row.outOfShape), defined_(static_cast<std::uint8_t>(definedFields.size())),
      status_(row.status), chosen_(row.chosen)
{
    for (const std::size_t field : definedFields) {
        // Piece i is the landmark value of definedFields[i], which is what Value's definedIndex
        // relies on.
        AddPiece(row.landmarks[field]);
    }
    for (const std::size_t field : definedFields) {
        if (differing_[field]) {
            AddPiece(row.positions[field]);
            positionsKept_.set(field);
        }
    }
    for (const std::u16string* text :
         {&row.headers.from, &row.headers.subject, &row.headers.date, &row.reason}) {
        AddPiece(*text);
    }
    pieces_.shrink_to_fit();
}

void KeptBatchRow::AddPiece(std::u16string_view piece)
{
    const auto length = static_cast<std::uint32_t>(piece.size());
    // The length is split into a high and a low unit: 70000 is stored as 1, then 4464.
    pieces_ += static_cast<char16_t>(length >> 16);
    pieces_ += static_cast<char16_t>(length & 0xFFFF);
    pieces_ += piece;
}

std::u16string_view KeptBatchRow::Piece(std::size_t number) const
{
    std::size_t at = 0;
    for (;;) {
        // Pieces are found by walking from the start, so reaching piece n steps over the n pieces
        // before it.
        const std::size_t length = (std::size_t{pieces_[at]} << 16) | pieces_[at + 1];
        at += 2;
        if (number == 0) {
            return std::u16string_view(pieces_).substr(at, length);
        }
        at += length;
        --number;
    }
}

std::u16string_view KeptBatchRow::Value(std::size_t definedIndex, std::size_t field, RowReading reading) const
{
    if (reading == RowReading::Landmarks || !positionsKept_[field]) {
        return Piece(definedIndex);
    }
    // The differing positional values follow the landmark values, in field order.
    const std::bitset<kFieldCount> before = positionsKept_ & std::bitset<kFieldCount>((1ULL << field) - 1);
    return Piece(defined_ + before.count());
}

BatchRow KeptBatchRow::Expanded(std::size_t position, const std::vector<std::size_t>& definedFields,
                                const SourceFiles& files) const
{
    BatchRow row;
    row.position = position;
    row.source = Source(files);
    row.status = status_;
    row.reason = Reason();
    row.headers.from = From();
    row.headers.subject = Subject();
    row.headers.date = Date();
    row.differing = differing_;
    row.outOfShape = outOfShape_;
    row.chosen = chosen_;
    for (std::size_t at = 0; at < definedFields.size(); ++at) {
        const std::size_t field = definedFields[at];
        row.landmarks[field] = Value(at, field, RowReading::Landmarks);
        // When a field's positional value was not kept, this returns the landmark value again.
        row.positions[field] = Value(at, field, RowReading::Positions);
    }
    return row;
}

} // namespace quilla
