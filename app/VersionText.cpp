/*
 * Builds the version bar's caption from the prefix, the version and padding.
 */
#include "app/VersionText.h"

namespace quilla {

std::u16string VersionBarText(std::u16string_view version)
{
    return u"Ver. " + std::u16string(version) + u"     ";
}

} // namespace quilla
