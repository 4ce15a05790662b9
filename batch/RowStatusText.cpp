/*
 * Maps a RowStatus to the text constant the status column shows.
 */
#include "batch/RowStatusText.h"

#include "app/UserTexts.h"

namespace quilla {

std::u16string_view RowStatusText(RowStatus status)
{
    switch (status) {
    case RowStatus::Ok:
        // Ok breaks out to the final return, which also answers any value outside the enum with
        // kStatusOk.
        break;
    case RowStatus::NeedsLook:
        return kStatusNeedsLook;
    case RowStatus::FieldsMissing:
        return kStatusFieldsMissing;
    case RowStatus::Duplicate:
        return kStatusDuplicate;
    case RowStatus::Unreadable:
        return kStatusUnreadable;
    }
    return kStatusOk;
}

} // namespace quilla
