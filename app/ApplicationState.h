#pragma once

#include "core/FieldExtraction.h"
#include "core/FieldTable.h"
#include "core/PatternLoading.h"

#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// Files in the data folder, and the manual in the install folder.
inline constexpr std::u16string_view kPatternFileName = u"zetra.sys";
inline constexpr std::u16string_view kScratchFileName = u"zetra.tmp";
inline constexpr std::u16string_view kHandOffFileName = u"velko.sys";
inline constexpr std::u16string_view kManualFileName = u"zetra.htm";

// The maker's home page, offered for the manual's updates and for Tellura's download.
inline constexpr std::u16string_view kMakerHomePage = u"https://orvanet.example/";

// What lives for the whole run: built at start-up, reloaded after every edit
// of the pattern, refilled by every extraction.
struct ApplicationState
{
    std::u16string DataFolder;
    std::u16string InstallFolder;
    char16_t PathSeparator = u'/';
    MarkerSet Markers = BuildMarkers();
    PatternState Pattern; // PatternLines, FieldColumn, FieldLine, FieldTrail
    std::vector<std::u16string> MailLines;
    FieldValues FieldValue;

    // folder + separator + name, as the program joins every file name to its folder.
    std::u16string InData(std::u16string_view name) const { return Join(DataFolder, name); }
    std::u16string InInstall(std::u16string_view name) const { return Join(InstallFolder, name); }

private:
    std::u16string Join(std::u16string_view folder, std::u16string_view name) const
    {
        std::u16string path(folder);
        path += PathSeparator;
        path += name;
        return path;
    }
};

} // namespace quilla
