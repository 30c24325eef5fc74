#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "GuideState.h"
#include "StepType.h"

// Which object a page's step is recorded for.
enum class StepObject {
    Newest,  // the newest object, whatever number the page name carries
    Page,    // the number in the page name, 0 when it carries none
};

// Makes a page: the whole page file's bytes, from the state with the page's
// step just recorded; n is the page's number, 0 for a page that takes none.
// Nothing when the page cannot be made.
using PageWriter = std::optional<std::string> (*)(std::int32_t n, const GuideState& state);

// One page of the guide: the keyword that begins its name, the step its
// visit records, and what writes it. The guide names steps, never page
// texts: the writers, and so the table itself, come from the pages.
struct PageRow {
    std::string_view keyword;
    StepObject object;
    StepType type;
    std::int32_t mode;  // EditMode
    std::int32_t lineCount;
    bool numberToWriter;  // the page's number goes to the writer, else 0
    PageWriter writer;    // none for a page supplied as it is (the template)
};

struct RouteMatch {
    const PageRow* row;
    std::int32_t number;  // read from the page name after the keyword
};

// The rows of a page table, in the order in which they are tried.
class PageTable {
public:
    template <std::size_t N>
    constexpr PageTable(const PageRow (&rows)[N]) : m_rows(rows), m_size(N) {}
    constexpr PageTable(const PageRow* rows, std::size_t size) : m_rows(rows), m_size(size) {}

    const PageRow* begin() const { return m_rows; }
    const PageRow* end() const { return m_rows + m_size; }
    std::size_t size() const { return m_size; }

    // The first row whose keyword begins the page name, and the number that
    // follows the keyword; nothing for an empty name or one no keyword
    // begins.
    std::optional<RouteMatch> Match(std::string_view pageName) const;

    // The row whose visit records the step; null for a step no page records.
    const PageRow* RowOf(StepType step) const;

private:
    const PageRow* m_rows;
    std::size_t m_size;
};
