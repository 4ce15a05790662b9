#include "mail/RtfText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

namespace quilla {

namespace {

// Groups whose text is no part of what a person reads.
constexpr std::array<std::string_view, 24> kSkippedDestinations{"author",
                                                                "colortbl",
                                                                "colorschememapping",
                                                                "comment",
                                                                "datastore",
                                                                "fldinst",
                                                                "footer",
                                                                "footerl",
                                                                "footerr",
                                                                "generator",
                                                                "header",
                                                                "headerl",
                                                                "headerr",
                                                                "info",
                                                                "latentstyles",
                                                                "listtable",
                                                                "listoverridetable",
                                                                "object",
                                                                "pict",
                                                                "rsidtbl",
                                                                "stylesheet",
                                                                "themedata",
                                                                "title",
                                                                "xmlnstbl"};

// What a group carries over from the group around it.
struct GroupState
{
    bool skipped = false;   // a destination left out, and every group inside it
    bool fontTable = false; // inside \fonttbl: fonts are named, nothing is shown
    bool htmlRtf = false;   // inside \htmlrtf of an HTML mail: RTF's own rendering, left out
    int fallbackLength = 1; // \ucN: characters after \uN for readers without Unicode
    // The character set of the font that \f selected in this group; unset where that font has none
    // known, and then the code page decides.
    std::optional<MailCharset> fontCharset;
};

// Windows' \fcharset numbers of the character sets mails come in.
std::optional<MailCharset> CharsetOfFontCharset(int fontCharset)
{
    // Any number not listed, such as a symbol font's 2, gives no charset, so text in that font
    // falls back to the document's code page.
    switch (fontCharset) {
    case 0:
        return MailCharset::Latin1;
    case 128:
        return MailCharset::ShiftJis;
    case 129:
        return MailCharset::Korean;
    case 134:
        return MailCharset::SimplifiedChinese;
    case 136:
        return MailCharset::TraditionalChinese;
    default:
        return std::nullopt;
    }
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// -1 for any other character, which a \' escape takes as no escape at all.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

class RtfReader
{
public:
    // Holds views only: `rtf` and `decoders` must outlive the reader.
    RtfReader(std::string_view rtf, const MailDecoders& decoders) : rtf_(rtf), decoders_(decoders) {}

    RtfText Read()
    {
        while (at_ < rtf_.size()) {
            const char c = rtf_[at_++];
            if (c == '{') {
                // The outer state is saved unchanged, so every flag set inside the group is undone
                // at its '}'.
                groups_.push_back(state_);
                newGroup_ = true;
                continue;
            }
            if (c == '}') {
                // A '}' without its '{' leaves the state as it is, so unbalanced input reads on.
                if (!groups_.empty()) {
                    state_ = groups_.back();
                    groups_.pop_back();
                }
                newGroup_ = false;
                optionalDestination_ = false;
                fallbackLeft_ = 0; // a group's end ends the characters for readers without Unicode
                continue;
            }
            if (c == '\\') {
                ReadControl();
                continue;
            }
            newGroup_ = false;
            // Bare line ends only lay out the RTF file; line breaks in the text come from \par and
            // its like.
            if (c != '\r' && c != '\n') {
                Byte(c);
            }
        }
        // Bytes still buffered at the end are decoded too.
        FlushBytes();
        return {std::move(text_), html_};
    }

private:
    // Nothing in a font table or a skipped destination is shown, nor the \htmlrtf parts once the
    // document is known to be an HTML mail.
    bool Shown() const { return !state_.skipped && !state_.fontTable && !(html_ && state_.htmlRtf); }

    std::optional<MailCharset> Charset() const
    {
        return state_.fontCharset ? state_.fontCharset : CharsetOfCodePage(codePage_);
    }

    // A byte of text: a character itself, or part of one in a multi-byte code page.
    void Byte(char c)
    {
        if (fallbackLeft_ > 0) {
            --fallbackLeft_;
            return;
        }
        if (!Shown()) {
            return;
        }
        // A change of charset ends the run, so that every run is decoded in one charset.
        if (!bytes_.empty() && bytesCharset_ != Charset()) {
            FlushBytes();
        }
        bytesCharset_ = Charset();
        bytes_.push_back(c);
    }

    void FlushBytes()
    {
        if (!bytes_.empty()) {
            // Where neither the font nor the code page names a charset, CharsetOfBytes picks one
            // from the bytes themselves.
            text_ += DecodeMailText(bytes_, bytesCharset_.value_or(CharsetOfBytes(bytes_, std::nullopt)),
                                    decoders_);
            bytes_.clear();
        }
    }

    void Text(std::u16string_view text)
    {
        if (fallbackLeft_ > 0) {
            --fallbackLeft_;
            return;
        }
        if (Shown()) {
            // The buffered bytes go first, which keeps the text in reading order.
            FlushBytes();
            text_ += text;
        }
    }

    void ReadControl()
    {
        if (at_ >= rtf_.size()) {
            return;
        }
        const char c = rtf_[at_];
        if (!IsLetter(c)) {
            ++at_;
            ControlSymbol(c);
            return;
        }
        const std::size_t start = at_;
        while (at_ < rtf_.size() && IsLetter(rtf_[at_])) {
            ++at_;
        }
        const std::string_view word = rtf_.substr(start, at_ - start);
        std::optional<int> parameter;
        const std::size_t numberStart = at_;
        if (at_ < rtf_.size() && rtf_[at_] == '-') {
            ++at_;
        }
        while (at_ < rtf_.size() && rtf_[at_] >= '0' && rtf_[at_] <= '9') {
            ++at_;
        }
        if (at_ > numberStart) {
            int value = 0;
            const std::string_view digits = rtf_.substr(numberStart, at_ - numberStart);
            // A number outside int's range leaves the word without a parameter, so a word that
            // needs one is ignored.
            if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc{}) {
                parameter = value;
            }
        }
        if (at_ < rtf_.size() && rtf_[at_] == ' ') {
            ++at_; // the space that ends a control word is no text
        }
        ControlWord(word, parameter);
    }

    void ControlSymbol(char c)
    {
        if (c == '*') {
            optionalDestination_ = true; // the group's first word still names its destination
            return;
        }
        newGroup_ = false;
        switch (c) {
        case '\'':
            // Both hex digits are needed; otherwise the escape gives nothing and the characters
            // after it are read as text again.
            if (at_ + 1 < rtf_.size() && HexValue(rtf_[at_]) >= 0 && HexValue(rtf_[at_ + 1]) >= 0) {
                // \'82\'a0 pushes the bytes 0x82 and 0xA0 into one run, so a multi-byte character
                // is decoded whole at the next flush.
                Byte(static_cast<char>(HexValue(rtf_[at_]) * 16 + HexValue(rtf_[at_ + 1])));
                at_ += 2;
            }
            return;
        case '~':
            Text(u"\u00A0");
            return;
        case '_':
            Text(u"-");
            return;
        case '\r':
        case '\n':
            Text(u"\r\n");
            return;
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslashes go through Byte, not Text, so one that is the trail
            // byte of a multi-byte character stays in the run with its lead.
            Byte(c);
            return;
        default:
            return; // \- and the rest: nothing a person reads
        }
    }

    // The first word of a group names its destination.
    bool Destination(std::string_view word)
    {
        if (word == "fonttbl") {
            state_.fontTable = true;
            return true;
        }
        // Checked before \*, so \*\htmltag groups are kept, but only where \fromhtml came earlier;
        // otherwise they are skipped as unknown optional destinations.
        if (word == "htmltag" && html_) {
            state_.htmlRtf = false; // the page's own tags, kept word for word
            return true;
        }
        // After \* any destination not handled above is left out, and the listed ones are left out
        // with or without \*.
        if (optionalDestination_ || std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(),
                                              word) != kSkippedDestinations.end()) {
            state_.skipped = true;
            return true;
        }
        return false;
    }

    void ControlWord(std::string_view word, std::optional<int> parameter)
    {
        // Only the word read right after '{', or after '{\*', can name a destination.
        const bool first = newGroup_;
        newGroup_ = false;
        if (first && Destination(word)) {
            optionalDestination_ = false;
            return;
        }
        optionalDestination_ = false;
        // The code page holds for the rest of the document, whatever group set it.
        if (word == "ansicpg" && parameter) {
            codePage_ = static_cast<unsigned>(*parameter);
        } else if (word == "fromhtml") {
            html_ = true;
        } else if (word == "htmlrtf") {
            // A bare \htmlrtf turns the part on and \htmlrtf0 turns it off; the setting also ends
            // with its group.
            state_.htmlRtf = parameter.value_or(1) != 0;
        } else if (word == "f" && parameter) {
            if (state_.fontTable) {
                // Inside the font table, \fN names the font whose \fcharset follows.
                font_ = *parameter;
            } else {
                const auto found = fontCharsets_.find(*parameter);
                // Outside it, \fN selects that font's charset for this group; a font the table
                // never listed gives none, and the code page decides.
                state_.fontCharset = found != fontCharsets_.end() ? found->second : std::nullopt;
            }
        } else if (word == "fcharset" && parameter && state_.fontTable) {
            // Recorded for the whole document, so the font table must come before any text in its
            // fonts.
            fontCharsets_[font_] = CharsetOfFontCharset(*parameter);
        } else if (word == "uc" && parameter) {
            // A negative count reads as 0: no fallback characters.
            state_.fallbackLength = std::max(0, *parameter);
        } else if (word == "u" && parameter) {
            fallbackLeft_ = 0;
            const auto unit = static_cast<char16_t>(*parameter < 0 ? *parameter + 65536 : *parameter);
            Text(std::u16string_view(&unit, 1));
            fallbackLeft_ = state_.fallbackLength;
        } else {
            ControlCharacter(word);
        }
    }

    void ControlCharacter(std::string_view word)
    {
        static constexpr std::array<std::pair<std::string_view, std::u16string_view>, 14> kCharacters{{
            {"par", u"\r\n"},
            {"line", u"\r\n"},
            {"row", u"\r\n"},
            {"sect", u"\r\n"},
            {"page", u"\r\n"},
            {"tab", u"\t"},
            {"cell", u"\t"},
            {"emdash", u"\u2014"},
            {"endash", u"\u2013"},
            {"bullet", u"\u2022"},
            {"lquote", u"\u2018"},
            {"rquote", u"\u2019"},
            {"ldblquote", u"\u201C"},
            {"rdblquote", u"\u201D"},
        }};
        const auto found = std::find_if(kCharacters.begin(), kCharacters.end(),
                                        [word](const auto& entry) { return entry.first == word; });
        // Any other word, formatting such as \b or \fs24, gives nothing.
        if (found != kCharacters.end()) {
            Text(found->second);
        }
    }

    std::string_view rtf_;
    const MailDecoders& decoders_;
    std::size_t at_ = 0;
    GroupState state_;
    // The states of the groups around the current one, innermost last.
    std::vector<GroupState> groups_;
    bool newGroup_ = false;            // nothing read yet in the group just opened
    bool optionalDestination_ = false; // "\*" read: the next word's group is left out unless known
    bool html_ = false;
    unsigned codePage_ = 1252; // RTF's default, \ansi
    int font_ = 0;             // the font the font table is naming
    // Filled by \fcharset in the font table and keyed by font number; an entry is empty for a
    // \fcharset that names no known charset.
    std::map<int, std::optional<MailCharset>> fontCharsets_;
    int fallbackLeft_ = 0;
    std::string bytes_; // text bytes not yet decoded, all in bytesCharset_
    // Unset where neither the font nor the code page gave a charset.
    std::optional<MailCharset> bytesCharset_;
    std::u16string text_;
};

} // namespace

// Each call reads with a reader of its own, so calls share no state.
RtfText TextOfRtf(std::string_view rtf, const MailDecoders& decoders)
{
    return RtfReader(rtf, decoders).Read();
}

} // namespace quilla
