#include "LineDiff.h"

#include <algorithm>

namespace {

using Index = std::int32_t;

constexpr Index kUnreached = -1;

// How diagonal k of round d is entered from the frontier of round d - 1:
// down (a line of b only) or right (a line of a only), whichever reaches
// further without leaving the grid; down on a tie.
struct Entry {
    Index x = kUnreached;
    bool down = false;
};

Entry Enter(const std::vector<Index>& last, Index d, Index k, Index n, Index m) {
    auto at = [&](Index kk) { return kk < -(d - 1) || kk > d - 1 ? kUnreached : last[static_cast<std::size_t>(kk + d - 1)]; };
    Entry entry;
    if (const Index x = at(k + 1); x != kUnreached && x - k <= m)
        entry = {x, true};
    if (const Index from = at(k - 1); from != kUnreached && from + 1 <= n && from + 1 > entry.x)
        entry = {from + 1, false};
    return entry;
}

// The shortest edit of a[aFrom, aTo) into b[bFrom, bTo), appended to steps.
// The frontier of every round is kept to walk the way back.
bool Middle(const std::vector<Index>& a, const std::vector<Index>& b, Index aFrom, Index aTo, Index bFrom, Index bTo,
            std::size_t maxChanges, std::vector<DiffStep>& steps) {
    const Index n = aTo - aFrom, m = bTo - bFrom;
    const Index most = static_cast<Index>(std::min<std::size_t>(maxChanges, static_cast<std::size_t>(n + m)));
    // rounds[d][k + d]: the furthest x on diagonal k = x - y after d changes.
    std::vector<std::vector<Index>> rounds;
    Index found = -1;
    for (Index d = 0; d <= most && found < 0; ++d) {
        std::vector<Index> frontier(static_cast<std::size_t>(2 * d + 1), kUnreached);
        for (Index k = -d; k <= d; k += 2) {
            Index x = 0;
            if (d > 0) {
                const Entry entry = Enter(rounds.back(), d, k, n, m);
                if (entry.x == kUnreached)
                    continue;
                x = entry.x;
            }
            Index y = x - k;
            while (x < n && y < m && a[static_cast<std::size_t>(aFrom + x)] == b[static_cast<std::size_t>(bFrom + y)])
                ++x, ++y;
            frontier[static_cast<std::size_t>(k + d)] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
        rounds.push_back(std::move(frontier));
    }
    if (found < 0)
        return false;

    std::vector<DiffStep> backwards;
    Index x = n, y = m;
    for (Index d = found; d > 0; --d) {
        const Index k = x - y;
        const Entry entry = Enter(rounds[static_cast<std::size_t>(d - 1)], d, k, n, m);
        const Index startX = entry.x, startY = entry.x - k;
        while (x > startX && y > startY)
            --x, --y, backwards.push_back({DiffStep::Both, aFrom + x, bFrom + y});
        if (entry.down) {
            --y;
            backwards.push_back({DiffStep::OnlyB, aFrom + x, bFrom + y});
        } else {
            --x;
            backwards.push_back({DiffStep::OnlyA, aFrom + x, bFrom + y});
        }
    }
    while (x > 0 && y > 0)
        --x, --y, backwards.push_back({DiffStep::Both, aFrom + x, bFrom + y});
    steps.insert(steps.end(), backwards.rbegin(), backwards.rend());
    return true;
}

}  // namespace

std::optional<std::vector<DiffStep>> DiffLines(const std::vector<Index>& a, const std::vector<Index>& b,
                                               std::size_t maxChanges) {
    const auto n = static_cast<Index>(a.size()), m = static_cast<Index>(b.size());
    Index head = 0;
    while (head < n && head < m && a[static_cast<std::size_t>(head)] == b[static_cast<std::size_t>(head)])
        ++head;
    Index tail = 0;
    while (tail < n - head && tail < m - head &&
           a[static_cast<std::size_t>(n - 1 - tail)] == b[static_cast<std::size_t>(m - 1 - tail)])
        ++tail;

    std::vector<DiffStep> steps;
    steps.reserve(static_cast<std::size_t>(std::max(n, m)) + 16);
    for (Index i = 0; i < head; ++i)
        steps.push_back({DiffStep::Both, i, i});
    if (!Middle(a, b, head, n - tail, head, m - tail, maxChanges, steps))
        return std::nullopt;
    for (Index i = tail; i > 0; --i)
        steps.push_back({DiffStep::Both, n - i, m - i});
    return steps;
}
