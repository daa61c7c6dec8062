/*
 * Places rectangles on as few square pages as a greedy search finds, keeping the free space of
 * each page as a list of overlapping rectangles. The sizes are ordered by longer side, then split
 * into those that share pages and those too big to. Trial packings choose the page size for the
 * shared ones, and the real packing repeats the same insertions in the same order, so a size that
 * passed its trial needs only one page. The oversized ones follow, each on a page numbered after
 * the shared pages.
 */
#include "bake/packer.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

#include "bake/error.h"

namespace bake {
namespace {

constexpr int kSmallestPage = 256;

// One page being filled: the free space as maximal rectangles, which may overlap each other.
class Bin {
public:
    explicit Bin(int size) : free_{{0, 0, size, size}} {}

    // Scans every free rectangle and takes the one with the least leftover on its tighter side,
    // then on the other; nothing changes when none is big enough. A 100 × 50 request in an empty
    // 256 × 256 page leaves 156 and 206.
    std::optional<IntRect> Insert(int w, int h) {
        const IntRect* best = nullptr;
        int bestShort = std::numeric_limits<int>::max();
        int bestLong = std::numeric_limits<int>::max();
        for (const IntRect& f : free_) {
            if (f.w < w || f.h < h) continue;
            const int shortSide = std::min(f.w - w, f.h - h);
            const int longSide = std::max(f.w - w, f.h - h);
            if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
                best = &f;
                bestShort = shortSide;
                bestLong = longSide;
            }
        }
        if (!best) return std::nullopt;
        // A copy, because Split rebuilds the list that `best` points into.
        const IntRect placed{best->x, best->y, w, h};
        Split(placed);
        used_.push_back(placed);
        return placed;
    }

    // Measured from the page's origin over the padded rectangles, so the outer half gutter counts
    // as part of the page.
    IntRect Extent() const {
        IntRect e;
        for (const IntRect& r : used_) {
            e.w = std::max(e.w, r.Right());
            e.h = std::max(e.h, r.Bottom());
        }
        return e;
    }

private:
    // Replaces each free rectangle the new one touches with up to four strips, each running the
    // full height or width of the old one. After 100 × 50 goes into the corner of 256 × 256, the
    // strips are 156 × 256 on the right and 256 × 206 below, and they share the lower right area.
    // Testing every free rectangle is what keeps a shared area from being handed out twice.
    void Split(const IntRect& placed) {
        std::vector<IntRect> next;
        for (const IntRect& f : free_) {
            if (!f.Overlaps(placed)) {
                next.push_back(f);
                continue;
            }
            if (placed.x > f.x) next.push_back({f.x, f.y, placed.x - f.x, f.h});
            if (placed.Right() < f.Right()) next.push_back({placed.Right(), f.y, f.Right() - placed.Right(), f.h});
            if (placed.y > f.y) next.push_back({f.x, f.y, f.w, placed.y - f.y});
            if (placed.Bottom() < f.Bottom()) next.push_back({f.x, placed.Bottom(), f.w, f.Bottom() - placed.Bottom()});
        }
        // Drop the free rectangles that another one contains.
        free_.clear();
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool contained = false;
            for (std::size_t j = 0; j < next.size() && !contained; ++j) {
                if (i == j) continue;
                const IntRect& a = next[i];
                const IntRect& b = next[j];
                const bool inside = a.x >= b.x && a.y >= b.y && a.Right() <= b.Right() && a.Bottom() <= b.Bottom();
                // Of two equal rectangles keep the first.
                contained = inside && (a != b || j < i);
            }
            if (!contained) free_.push_back(next[i]);
        }
    }

    std::vector<IntRect> free_;
    std::vector<IntRect> used_;
};

}  // namespace

PackResult Pack(const std::vector<IntRect>& sizes, const PackLimits& limits) {
    PackResult result;
    result.placements.resize(sizes.size());

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so rectangles with the same longer side and the same area stay in input
    // order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const IntRect& ra = sizes[a];
        const IntRect& rb = sizes[b];
        const int sideA = std::max(ra.w, ra.h);
        const int sideB = std::max(rb.w, rb.h);
        if (sideA != sideB) return sideA > sideB;
        return ra.w * ra.h > rb.w * rb.h;
    });

    // Each rectangle is padded by half the gutter on every side, so neighbours stay a full gutter apart.
    const int pad = limits.gutter;
    const int half = limits.gutter / 2;
    std::vector<std::size_t> loners;
    std::vector<std::size_t> shared;
    for (std::size_t i : order) {
        const IntRect& s = sizes[i];
        if (s.Empty()) continue;
        // The padded size decides: with a gutter of 2 and pages of 2048, a width of 2047 already
        // needs its own page. The upper limit applies to the bare size, since such a page has no
        // padding.
        if (s.w + pad > limits.pageSize || s.h + pad > limits.pageSize) {
            if (s.w > limits.largestPage || s.h > limits.largestPage)
                throw Error(fmt::format("a picture of {} × {} is larger than the largest page ({} × {})", s.w, s.h,
                                        limits.largestPage, limits.largestPage));
            loners.push_back(i);
        } else {
            shared.push_back(i);
        }
    }

    // The smallest square that takes every picture, so that a page is not one long column; else full pages.
    int binSize = std::min(kSmallestPage, limits.pageSize);
    for (; binSize < limits.pageSize; binSize *= 2) {
        Bin trial(binSize);
        bool fits = true;
        for (std::size_t k = 0; k < shared.size() && fits; ++k)
            fits = trial.Insert(sizes[shared[k]].w + pad, sizes[shared[k]].h + pad).has_value();
        if (fits) break;
    }
    // Doubling may overshoot a page size that is not a power of two times the start: with 1000 it
    // goes 256, 512, 1024 and is cut back to 1000.
    binSize = std::min(binSize, limits.pageSize);

    std::vector<Bin> bins;
    for (std::size_t i : shared) {
        const IntRect& s = sizes[i];
        std::optional<IntRect> spot;
        std::size_t b = 0;
        // The step runs once more after a hit, so `b` ends one past the page that took the
        // rectangle; the new-page branch sets it the same way, and the placement subtracts 1.
        for (; b < bins.size() && !spot; ++b) spot = bins[b].Insert(s.w + pad, s.h + pad);
        if (!spot) {
            bins.emplace_back(binSize);
            b = bins.size();
            spot = bins.back().Insert(s.w + pad, s.h + pad);
        }
        result.placements[i] = {static_cast<int>(b - 1), spot->x + half, spot->y + half};
    }
    for (const Bin& bin : bins) result.pages.push_back(bin.Extent());
    // A picture larger than a shared page has no neighbours, and so no gutter.
    for (std::size_t i : loners) {
        // The page number is read before the page is added, so it is the index the page will get.
        result.placements[i] = {static_cast<int>(result.pages.size()), 0, 0};
        result.pages.push_back({0, 0, sizes[i].w, sizes[i].h});
    }
    return result;
}

}  // namespace bake
