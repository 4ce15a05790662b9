#include "core/LineTokens.h"

#include "core/TextLines.h"

namespace quilla {

namespace {

char16_t HalfWidth(char16_t unit)
{
    return unit >= u'\uFF01' && unit <= u'\uFF5E' ? static_cast<char16_t>(unit - 0xFEE0) : unit;
}

bool IsAsciiAlnum(char16_t unit)
{
    unit = HalfWidth(unit);
    return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

bool IsDigitAt(std::u16string_view line, std::size_t at)
{
    const char16_t unit = at < line.size() ? HalfWidth(line[at]) : u'\0';
    return unit >= u'0' && unit <= u'9';
}

// Kanji, kana and the iteration and long marks: what words and names are
// written in. A long mark between digits is a hyphen, and belongs to the run
// of digits instead.
bool IsWordUnit(char16_t unit)
{
    return unit == u'々' || unit == u'〆' || (unit >= u'\u3041' && unit <= u'\u30FF' && unit != u'・') ||
           (unit >= u'\u3400' && unit <= u'\u4DBF') || (unit >= u'\u4E00' && unit <= u'\u9FFF') ||
           (unit >= u'\uF900' && unit <= u'\uFAFF') || (unit >= u'\uFF66' && unit <= u'\uFF9F') ||
           (unit >= 0xD800 && unit <= 0xDFFF);
}

bool IsSeparator(char16_t unit)
{
    return std::u16string_view(u":]>|=〒】」』》〉〕").find(HalfWidth(unit)) != std::u16string_view::npos;
}

// Whether the unit at `at` goes on a typed run: letters and digits, what
// addresses and URLs are made of, and a hyphen, comma, colon or bracket only
// where the run goes on after it ("03-5555", "12,800", "https://", "(03)").
bool ContinuesTyped(std::u16string_view line, std::size_t at)
{
    const char16_t unit = HalfWidth(line[at]);
    if (IsAsciiAlnum(unit) || std::u16string_view(u"@._+/%?=&#~").find(unit) != std::u16string_view::npos) {
        return true;
    }
    if (IsHyphen(unit) || unit == u',' || unit == u')') {
        return IsDigitAt(line, at - 1) && IsDigitAt(line, at + 1);
    }
    if (unit == u'(') {
        return IsDigitAt(line, at + 1);
    }
    return unit == u':' && line.substr(at + 1).starts_with(u"//");
}

bool StartsTyped(std::u16string_view line, std::size_t at)
{
    const char16_t unit = HalfWidth(line[at]);
    return IsAsciiAlnum(unit) || ((unit == u'(' || unit == u'+') && IsDigitAt(line, at + 1));
}

} // namespace

std::vector<Token> Tokenize(std::u16string_view line)
{
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = at;
        TokenKind kind = TokenKind::Mark;
        if (IsBlank(line[at])) {
            kind = TokenKind::Blank;
            while (at < line.size() && IsBlank(line[at])) {
                ++at;
            }
        } else if (StartsTyped(line, at)) {
            kind = TokenKind::Typed;
            ++at;
            while (at < line.size() && ContinuesTyped(line, at)) {
                ++at;
            }
        } else if (IsWordUnit(line[at])) {
            kind = TokenKind::Word;
            while (at < line.size() && IsWordUnit(line[at]) &&
                   !(IsHyphen(line[at]) && IsDigitAt(line, at - 1) && IsDigitAt(line, at + 1))) {
                ++at;
            }
        } else {
            kind = IsSeparator(line[at]) ? TokenKind::Separator : TokenKind::Mark;
            ++at;
        }
        tokens.push_back({start, at, kind});
    }
    return tokens;
}

} // namespace quilla
