/*
 * Reads and writes the label settings file. The file is a fixed first line followed by key=value
 * lines for the shop constants, the left-click export format, and, per preset, the reading field
 * and column fields. ParseLabelSettings passes each line to TakeLine, which refuses a repeated
 * key, an unknown field name or a column MayTakeField does not allow; one such line fails the
 * whole read and names the line. Keys it does not know are kept whole and written back after the
 * known ones. Lines are CRLF-separated and go through the codec both ways, and MappingFor lays the
 * saved choices over a preset's default mapping.
 */
#include "shipping/LabelSettings.h"

#include "core/Utf8Text.h"
#include "core/WholeFile.h"
#include "shipping/LabelMappingText.h"
#include "shipping/LabelTexts.h"
#include "shipping/ShippingTexts.h"

#include <algorithm>
#include <system_error>

namespace quilla {

namespace {

// The first line, which tells the file from any other; the number is the
// form's, for a later one that cannot be read as this.
constexpr std::u16string_view kFirstLine = u"quilla-label 1";
// "読み:b2=データ３": the data field that holds the reading, per preset.
constexpr std::u16string_view kReadingKey = u"読み:";

// "左クリック=b2": the format a left click on the export picture writes;
// quilla (or no line) is Quilla's own CSV.
constexpr std::u16string_view kClickFormatKey = u"左クリック";
// Accepted as a value but leaves clickFormat unset, and LabelSettingsText then writes no click
// line.
constexpr std::u16string_view kQuillaFormat = u"quilla";

// "欄:b2:28=データ２": column 28 of B2 filled from データ２.
constexpr std::u16string_view kColumnKey = u"欄:";

// The column key's start for a preset, such as 欄:b2: for layout id b2; the column number follows
// it.
std::u16string ColumnPrefix(Preset preset)
{
    return std::u16string(kColumnKey) + std::u16string(LayoutOf(preset).id) + u":";
}

std::u16string ColumnKey(Preset preset, int number)
{
    return ColumnPrefix(preset) + FromUtf8(std::to_string(number));
}

std::u16string ReadingKey(Preset preset)
{
    return std::u16string(kReadingKey) + std::u16string(LayoutOf(preset).id);
}

// A linear search over every field by its display name; a name no field has gives nullopt.
std::optional<Field> FieldNamed(std::u16string_view name)
{
    for (std::size_t field = 0; field < static_cast<std::size_t>(kFieldCount); ++field) {
        if (FieldName(static_cast<Field>(field)) == name) {
            return static_cast<Field>(field);
        }
    }
    return std::nullopt;
}

// Matches the id against each preset's layout id; false for an id that no preset has.
bool TakeClickFormat(std::u16string_view id, LabelSettings& settings)
{
    for (std::size_t preset = 0; preset < kPresetCount; ++preset) {
        if (LayoutOf(static_cast<Preset>(preset)).id == id) {
            settings.clickFormat = static_cast<Preset>(preset);
            return true;
        }
    }
    return false;
}

// The column's number after "欄:b2:", with the field's name.
bool TakeColumnField(Preset preset, std::u16string_view number, std::u16string_view value,
                     LabelSettings& settings)
{
    // At most three ASCII digits, so stoi can neither overflow nor throw; a number outside the
    // layout still fails MayTakeField.
    if (number.empty() || number.size() > 3 ||
        !std::all_of(number.begin(), number.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
        return false;
    }
    const int column = std::stoi(ToUtf8(number));
    const std::optional<Field> field = FieldNamed(value);
    if (!field || !MayTakeField(preset, column)) {
        return false;
    }
    // Keys such as 28 and 028 differ as text, so both pass the repeat check, and the later line
    // sets the column.
    settings.columnFields[static_cast<std::size_t>(preset)][column] = *field;
    return true;
}

// Takes one "key=value" line into `settings`; false when it cannot be taken.
bool TakeLine(std::u16string_view line, LabelSettings& settings, std::vector<std::u16string>& keysSeen)
{
    const std::size_t equals = line.find(u'=');
    // An equals sign at the start means an empty key.
    if (equals == std::u16string_view::npos || equals == 0) {
        return false;
    }
    const std::u16string key(line.substr(0, equals));
    const std::u16string_view value = line.substr(equals + 1);
    // A repeated key marks the line as damaged, even when both values agree.
    if (std::find(keysSeen.begin(), keysSeen.end(), key) != keysSeen.end()) {
        return false;
    }
    keysSeen.push_back(key);
    // Shop constants take any value as written, empty included.
    for (std::size_t constant = 0; constant < kShopConstantCount; ++constant) {
        if (key == kShopConstantNames[constant]) {
            settings.constants.values[constant] = value;
            return true;
        }
    }
    if (key == kClickFormatKey) {
        // quilla leaves clickFormat as it was; any other value must be a preset's layout id.
        return value == kQuillaFormat || TakeClickFormat(value, settings);
    }
    for (std::size_t preset = 0; preset < kPresetCount; ++preset) {
        if (key == ReadingKey(static_cast<Preset>(preset))) {
            // An empty value clears the reading; a name that no field has fails the line.
            settings.readings[preset] = FieldNamed(value);
            return value.empty() || settings.readings[preset].has_value();
        }
        const std::u16string columnPrefix = ColumnPrefix(static_cast<Preset>(preset));
        // The rest of the key after the prefix is the column number.
        if (key.starts_with(columnPrefix)) {
            return TakeColumnField(static_cast<Preset>(preset),
                                   std::u16string_view(key).substr(columnPrefix.size()), value, settings);
        }
    }
    // A key this form does not know is kept as the whole line, so writing the file back does not
    // lose it.
    settings.unknownLines.emplace_back(line);
    return true;
}

void AddLine(std::u16string& text, std::u16string_view key, std::u16string_view value)
{
    text += key;
    text += u'=';
    text += value;
    text += u"\r\n";
}

} // namespace

LabelMapping LabelSettings::MappingFor(Preset preset) const
{
    // Defaults first; then the saved reading replaces the default's, and each saved column field
    // is put in, in the order columnFields gives.
    LabelMapping mapping = DefaultMapping(preset);
    mapping.reading = readings[static_cast<std::size_t>(preset)];
    for (const auto& [number, field] : columnFields[static_cast<std::size_t>(preset)]) {
        PutFieldInColumn(mapping, number, field);
    }
    return mapping;
}

LabelSettingsRead ParseLabelSettings(const std::vector<std::u16string>& lines)
{
    // A missing or different first line gives empty settings with a message that the file is not
    // of this form.
    if (lines.empty() || lines.front() != kFirstLine) {
        return {{}, std::u16string(kSettingsForeign)};
    }
    LabelSettingsRead read;
    std::vector<std::u16string> keysSeen;
    // Empty lines are skipped; the line number in a message counts from one, with the first line
    // included.
    for (std::size_t at = 1; at < lines.size(); ++at) {
        if (!lines[at].empty() && !TakeLine(lines[at], read.settings, keysSeen)) {
            return {{}, Filled(kSettingsLineDamaged, {FromUtf8(std::to_string(at + 1))})};
        }
    }
    return read;
}

std::u16string LabelSettingsText(const LabelSettings& settings)
{
    std::u16string text(kFirstLine);
    text += u"\r\n";
    // Every constant is written, even an empty one, so reading the file back restores empties too.
    for (std::size_t constant = 0; constant < kShopConstantCount; ++constant) {
        AddLine(text, kShopConstantNames[constant], settings.constants.values[constant]);
    }
    if (settings.clickFormat) {
        AddLine(text, kClickFormatKey, LayoutOf(*settings.clickFormat).id);
    }
    for (std::size_t preset = 0; preset < kPresetCount; ++preset) {
        if (const std::optional<Field> reading = settings.readings[preset]) {
            AddLine(text, ReadingKey(static_cast<Preset>(preset)), FieldName(*reading));
        }
        for (const auto& [number, field] : settings.columnFields[preset]) {
            AddLine(text, ColumnKey(static_cast<Preset>(preset), number), FieldName(field));
        }
    }
    // Lines that were not understood are written after all known keys, in the order they were
    // read.
    for (const std::u16string& line : settings.unknownLines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

LabelSettingsRead ReadLabelSettings(const std::filesystem::path& path, const AnsiCodec& codec)
{
    std::error_code error;
    // A file known not to exist gives default settings with no message; if exists itself fails,
    // the read goes ahead and its failure is reported instead.
    if (!std::filesystem::exists(path, error) && !error) {
        return {};
    }
    std::string bytes;
    if (const IoStatus status = ReadFileContents(path, bytes); !status) {
        return {{}, std::u16string(kSettingsUnreadable) + u"（" + FromUtf8(status.reason) + u"）"};
    }
    const std::u16string text = codec.Decode(bytes);
    std::vector<std::u16string> lines;
    // Splits only on CRLF, so a lone LF stays inside a line; a trailing CRLF leaves no empty last
    // line, because the loop stops at the end of the text.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(u"\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return ParseLabelSettings(lines);
}

IoStatus WriteLabelSettings(const std::filesystem::path& path, const LabelSettings& settings,
                            const AnsiCodec& codec)
{
    // A CR or LF inside a constant would split it over two lines on reading.
    const bool lineEndInValue = std::any_of(
        settings.constants.values.begin(), settings.constants.values.end(),
        [](const std::u16string& value) { return value.find_first_of(u"\r\n") != std::u16string::npos; });
    if (lineEndInValue) {
        return IoStatus::Failure(IoStep::Write, "a shop setting holds a line end");
    }
    const std::u16string text = LabelSettingsText(settings);
    const std::string bytes = codec.Encode(text);
    // The encoded text must decode back to the same text, so a character the code page cannot hold
    // is refused before anything is written.
    if (codec.Decode(bytes) != text) {
        return IoStatus::Failure(IoStep::Write, "a shop setting holds a character code page 932 lacks");
    }
    return ReplaceFileContents(path, bytes);
}

} // namespace quilla
