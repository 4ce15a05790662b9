#pragma once

#include "core/FieldExtraction.h"
#include "core/FieldTable.h"
#include "core/PatternLoading.h"
#include "platform/Platform.h"

#include <filesystem>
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
    MarkerSet Markers = BuildMarkers();
    PatternState Pattern; // PatternLines, FieldColumn, FieldLine, FieldTrail
    std::vector<std::u16string> MailLines;
    FieldValues FieldValue;

    std::filesystem::path InData(std::u16string_view name) const { return FileIn(DataFolder, name); }
    std::filesystem::path InInstall(std::u16string_view name) const { return FileIn(InstallFolder, name); }
};

} // namespace quilla
