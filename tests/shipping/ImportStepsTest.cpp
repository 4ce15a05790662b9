// The steps that import a label file into each carrier's program: the manual
// gives them word for word as docs/carriers.md does, a section of its own
// per preset with the steps as a numbered list.
#include "core/Utf8Text.h"
#include "shipping/LabelTexts.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace quilla {
namespace {

using Steps = std::map<std::string, std::vector<std::string>>; // by carrier, UTF-8

std::string FileText(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A step as it reads: without white space, where the page's lines break and
// the manual's do not, and without the marks that cite sources.
std::string AsRead(std::string step)
{
    step = std::regex_replace(step, std::regex(R"(\[[0-9]+\])"), "");
    return std::regex_replace(step, std::regex(R"(\s+)"), "");
}

// The page's "### carrier" sections under "## 取込み手順", each "N. step"
// with its indented lines; the marks of code taken off.
Steps PageSteps()
{
    std::istringstream page(FileText(QUILLA_CARRIERS_DOC));
    Steps steps;
    std::vector<std::string>* carrier = nullptr;
    bool inSection = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with("## ")) {
            inSection = line.starts_with("## 取込み手順");
            carrier = nullptr;
        } else if (inSection && line.starts_with("### ")) {
            carrier = &steps[line.substr(4)];
        } else if (carrier != nullptr && std::regex_search(line, std::regex("^[0-9]+\\. "))) {
            carrier->push_back(line.substr(line.find(' ')));
        } else if (carrier != nullptr && line.starts_with("   ") && !carrier->empty()) {
            carrier->back() += line;
        }
    }
    for (auto& [name, list] : steps) {
        for (std::string& step : list) {
            step = AsRead(std::regex_replace(step, std::regex("`"), ""));
        }
    }
    return steps;
}

// The manual's "<h3>carrier</h3>" sections whose first list is numbered,
// each item's text without its tags.
Steps ManualSteps()
{
    const std::string manual = FileText(QUILLA_MANUAL);
    const std::regex section(R"(<h3>([^<]+)</h3>\s*<ol>([\s\S]*?)</ol>)");
    const std::regex item(R"(<li>([\s\S]*?)</li>)");
    Steps steps;
    for (auto found = std::sregex_iterator(manual.begin(), manual.end(), section);
         found != std::sregex_iterator(); ++found) {
        const std::string list = (*found)[2];
        std::vector<std::string>& carrier = steps[(*found)[1]];
        for (auto step = std::sregex_iterator(list.begin(), list.end(), item); step != std::sregex_iterator();
             ++step) {
            std::string text = std::regex_replace(std::string((*step)[1]), std::regex("<[^>]*>"), "");
            text = std::regex_replace(text, std::regex("&lt;"), "<");
            text = std::regex_replace(text, std::regex("&gt;"), ">");
            carrier.push_back(AsRead(std::regex_replace(text, std::regex("&amp;"), "&")));
        }
    }
    return steps;
}

TEST(ImportStepsTest, TheManualGivesEachCarriersStepsAsThePageDoes)
{
    const Steps page = PageSteps();
    const Steps manual = ManualSteps();
    for (std::u16string_view name : kPresetNames) {
        const std::string carrier = ToUtf8(name);
        ASSERT_TRUE(page.contains(carrier)) << carrier;
        EXPECT_GE(page.at(carrier).size(), 3U) << carrier;
        ASSERT_TRUE(manual.contains(carrier)) << carrier;
        EXPECT_EQ(manual.at(carrier), page.at(carrier)) << carrier;
    }
    EXPECT_EQ(page.size(), kPresetNames.size());
}

} // namespace
} // namespace quilla
