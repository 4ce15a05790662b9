#pragma once

#include "core/AnsiCodec.h"
#include "core/FieldTable.h"
#include "core/IoStatus.h"
#include "shipping/LabelLayout.h"
#include "shipping/LabelMapping.h"
#include "shipping/ShopConstants.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The file in the data folder, beside the pattern, that holds the shop's
// label settings.
inline constexpr std::u16string_view kLabelSettingsFileName = u"zetra-label.sys";

// What the shop has set for its label files: its constants, and per preset
// what its mapping changes from the default one (the data field that holds
// the customer's reading, and columns filled from fields of its choice).
struct LabelSettings
{
    ShopConstants constants;
    std::array<std::optional<Field>, kPresetCount> readings = {};
    // Per preset, the columns the shop fills from a field of its own choice,
    // by column number (each one MayTakeField allows).
    std::array<std::map<int, Field>, kPresetCount> columnFields = {};
    // What a left click on the main window's export picture writes: a
    // preset's label file, or, without one, Quilla's own CSV.
    std::optional<Preset> clickFormat = std::nullopt;
    // Well-formed lines with a key this version does not know, as they were
    // read: a newer Quilla's settings, kept so that saving here does not
    // lose them.
    std::vector<std::u16string> unknownLines;

    // The preset's default mapping with the shop's changes.
    LabelMapping MappingFor(Preset preset) const;
};

// Settings read, and why they are the defaults when they are not what the
// file holds (empty when the file was read, or there was none).
struct LabelSettingsRead
{
    LabelSettings settings;
    std::u16string problem;
};

// The file's lines, without the file: the first line names the file's kind,
// each other line is "key=value". A foreign first line, a line without "=",
// a key twice or a value a known key cannot take give the defaults and the
// problem, in Japanese; a line with an unknown key is kept as it is.
LabelSettingsRead ParseLabelSettings(const std::vector<std::u16string>& lines);

// The text of the file, lines ending in CR LF; ParseLabelSettings reads it back.
std::u16string LabelSettingsText(const LabelSettings& settings);

// Reads the settings file at `path`: lines ending in CR LF, in code page 932
// through `codec` as the data folder's other files, each value as it stands
// (no escapes: the pattern's line file would take a "::>" out of a value).
// No file: the defaults, no problem; a file that cannot be read or is not a
// settings file: the defaults and the problem.
LabelSettingsRead ReadLabelSettings(const std::filesystem::path& path, const AnsiCodec& codec);

// Replaces the settings file in one piece (core/WholeFile). A value holding a
// line end, or a character the code page lacks, would not come back as it
// is: nothing is written then, and the status says why.
IoStatus WriteLabelSettings(const std::filesystem::path& path, const LabelSettings& settings,
                            const AnsiCodec& codec);

} // namespace quilla
