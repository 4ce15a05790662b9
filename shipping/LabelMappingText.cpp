/*
 * Turns a LabelMapping into the words the label settings show. MappingText walks the fills in
 * order. For each fill it joins the column captions with kColumnsJoined and the pieces'
 * descriptions with kPiecesJoined. PieceText picks the description for a piece's source and fills
 * in the piece's text, constant name or field name where the source has one. FieldName gives a
 * field's marker name, and the settings file also uses it to write and look up field names.
 */
#include "shipping/LabelMappingText.h"

#include "shipping/LabelTexts.h"
#include "shipping/ShippingTexts.h"

namespace quilla {

namespace {

// The mapping is passed along because a Reading piece is described by the mapping's reading, not
// by anything on the piece.
std::u16string PieceText(const LabelPiece& piece, const LabelMapping& mapping)
{
    switch (piece.source) {
    case LabelSource::Fixed:
        return Filled(kFromFixed, {piece.text});
    case LabelSource::OutputDate:
        return std::u16string(kFromOutputDate);
    case LabelSource::PostalCode:
        return std::u16string(kFromPostalCode);
    case LabelSource::Phone:
        return std::u16string(kFromPhone);
    case LabelSource::OtherPhone:
        return std::u16string(kFromOtherPhone);
    case LabelSource::Street:
        return std::u16string(kFromStreet);
    case LabelSource::City:
        return std::u16string(kFromCity);
    case LabelSource::Town:
        return std::u16string(kFromTown);
    case LabelSource::Building:
        return std::u16string(kFromBuilding);
    case LabelSource::Company:
        return std::u16string(kFromCompany);
    case LabelSource::Name:
        return std::u16string(kFromName);
    case LabelSource::Honorific:
        // An empty text means the column stays empty when there is no honorific, so the plain
        // description is used; otherwise the words name the fallback text.
        return piece.text.empty() ? std::u16string(kFromHonorific) : Filled(kFromHonorificOr, {piece.text});
    case LabelSource::Reading:
        return mapping.reading ? Filled(kFromReading, {FieldName(*mapping.reading)})
                               : std::u16string(kFromNoReading);
    case LabelSource::Constant:
        // The enum's value indexes kShopConstantNames, so the constants and their names must stay
        // in the same order.
        return Filled(kFromConstant, {kShopConstantNames[static_cast<std::size_t>(piece.constant)]});
    case LabelSource::Field:
        return FieldName(piece.field);
    }
    // Reached only when the source holds a value outside the enum.
    return {};
}

} // namespace

std::vector<FillText> MappingText(const LabelMapping& mapping)
{
    std::vector<FillText> texts;
    for (const LabelFill& fill : mapping.fills) {
        FillText text;
        for (const LabelColumnRef& column : fill.columns) {
            // A separator goes only between captions, never before the first; the pieces below are
            // joined the same way.
            if (!text.columns.empty()) {
                text.columns += kColumnsJoined;
            }
            text.columns += column.caption;
        }
        for (const LabelPiece& piece : fill.pieces) {
            if (!text.content.empty()) {
                text.content += kPiecesJoined;
            }
            text.content += PieceText(piece, mapping);
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

std::u16string FieldName(Field field)
{
    // The marker set is built on the first call and shared by later ones; C++ makes this
    // initialisation of a function-local static thread-safe.
    static const MarkerSet markers = BuildMarkers();
    return std::u16string(MarkerName(markers[field]));
}

} // namespace quilla
