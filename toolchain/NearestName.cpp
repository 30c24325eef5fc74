#include "NearestName.h"

#include <algorithm>

namespace {

// Two neighbouring letters typed the wrong way round count as one slip.
// Three rows of the table suffice: the current one and the two above it.
// Once a whole row is beyond `limit` the distance is too, so the work
// stops there: a long word that resembles nothing costs little.
class EditDistance {
public:
    std::size_t operator()(const std::string& a, const std::string& b, std::size_t limit) {
        for (auto* r : {&m_twoUp, &m_up, &m_row})
            r->assign(b.size() + 1, 0);
        for (std::size_t j = 0; j <= b.size(); ++j)
            m_up[j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i) {
            m_row[0] = i;
            for (std::size_t j = 1; j <= b.size(); ++j) {
                const bool same = a[i - 1] == b[j - 1];
                m_row[j] = std::min({m_up[j] + 1, m_row[j - 1] + 1, m_up[j - 1] + (same ? 0 : 1)});
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                    m_row[j] = std::min(m_row[j], m_twoUp[j - 2] + 1);
            }
            std::swap(m_twoUp, m_up);
            std::swap(m_up, m_row);
            if (*std::min_element(m_up.begin(), m_up.end()) > limit)
                return limit + 1;
        }
        return m_up[b.size()];
    }

private:
    std::vector<std::size_t> m_twoUp, m_up, m_row;
};

std::size_t CommonPrefix(const std::string& a, const std::string& b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

}  // namespace

std::string NearestName(const std::string& word, const std::vector<std::string>& candidates) {
    EditDistance distance;
    std::string best;
    std::size_t bestDistance = static_cast<std::size_t>(-1);
    std::size_t bestPrefix = 0;
    for (const std::string& candidate : candidates) {
        // The distance is at least the difference in length.
        const std::size_t gap = word.size() > candidate.size() ? word.size() - candidate.size() : candidate.size() - word.size();
        if (gap > bestDistance)
            continue;
        const std::size_t d = distance(word, candidate, bestDistance);
        const std::size_t prefix = CommonPrefix(word, candidate);
        if (d < bestDistance || (d == bestDistance && prefix > bestPrefix)) {
            best = candidate;
            bestDistance = d;
            bestPrefix = prefix;
        }
    }
    return best;
}
