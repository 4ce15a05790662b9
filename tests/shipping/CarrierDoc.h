#pragma once

#include <map>
#include <string>
#include <vector>

namespace quilla::testing {

// docs/carriers.md as the tests read it, on their own and loosely, to hold
// the code's table against the page: each layout section's settings and its
// table's columns.
struct DocColumn
{
    int number = 0;
    std::u16string caption;
    bool required = false;
};

struct DocLayout
{
    bool headerRow = false;
    std::u16string rowsPerFile;
    std::u16string fileName;
    std::vector<DocColumn> columns;
};

// The layouts by id, from the page CMake names (QUILLA_CARRIERS_DOC).
std::map<std::u16string, DocLayout> ReadCarrierDoc();

} // namespace quilla::testing
