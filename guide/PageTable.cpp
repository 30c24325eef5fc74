/*
 * Searches a page table by page name or by step, row by row, and the first fitting row wins.
 */
#include "PageTable.h"

#include "ObjectNumber.h"

std::optional<RouteMatch> PageTable::Match(std::string_view pageName) const {
    // substr shortens its length to the text, so a name shorter than the keyword simply compares
    // unequal.
    for (const PageRow& row : *this)
        if (pageName.substr(0, row.keyword.size()) == row.keyword)
            return RouteMatch{&row, ParseObjectNumber(pageName.substr(row.keyword.size()))};
    return std::nullopt;
}

const PageRow* PageTable::RowOf(StepType step) const {
    for (const PageRow& row : *this)
        if (row.type == step)
            return &row;
    return nullptr;
}
