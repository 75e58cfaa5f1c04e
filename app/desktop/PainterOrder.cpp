#include "app/desktop/PainterOrder.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace lk {

namespace {
constexpr float kTouch = 1e-3f;       // boxes this close count as separated (tiles side by side)
constexpr float kCell = 96.0f;        // screen grid for finding overlapping pairs
constexpr int kMaxCellsPerAxis = 64;  // huge things (the ground plane) stay affordable

float Axis(const Vector3& v, int k) {
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}
}  // namespace

bool PainterOrder::Before(const Item& a, const Item& b, Vector3 f) {
    // Height first: most things in this world stand on top of one another.
    for (int k : {1, 0, 2}) {
        const float fk = Axis(f, k);
        if (std::abs(fk) < 1e-6f) continue;
        // b lies on the + side of a along k: + is farther when the view looks along +k.
        if (Axis(a.max, k) <= Axis(b.min, k) + kTouch) return fk < 0.0f;
        if (Axis(b.max, k) <= Axis(a.min, k) + kTouch) return fk > 0.0f;
    }
    if (a.max.y != b.max.y) return a.max.y < b.max.y;
    return a.farthest > b.farthest;
}

std::vector<std::uint32_t> PainterOrder::Sort(const std::vector<Item>& items, Vector3 f) {
    const auto n = static_cast<std::uint32_t>(items.size());
    // Every list below is one flat array cut by offsets: a frame sorts thousands of things, and
    // a list of their own for each made most of the sort's cost in allocations.

    // Pairs whose screen boxes overlap, found through a coarse grid; a pair is looked at only in
    // the cell holding the corner of its overlap, so each pair once.
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    for (const Item& it : items) {
        minX = std::min(minX, it.x0);
        minY = std::min(minY, it.y0);
        maxX = std::max(maxX, it.x1);
        maxY = std::max(maxY, it.y1);
    }
    const float cellW = std::max(kCell, (maxX - minX) / kMaxCellsPerAxis);
    const float cellH = std::max(kCell, (maxY - minY) / kMaxCellsPerAxis);
    const int columns = static_cast<int>((maxX - minX) / cellW) + 1;
    const int rows = static_cast<int>((maxY - minY) / cellH) + 1;
    const auto column = [&](float x) {
        return std::clamp(static_cast<int>((x - minX) / cellW), 0, columns - 1);
    };
    const auto row = [&](float y) {
        return std::clamp(static_cast<int>((y - minY) / cellH), 0, rows - 1);
    };
    const auto cellCount = static_cast<std::size_t>(columns * rows);
    std::vector<std::uint32_t> cellStart(cellCount + 1, 0);
    const auto forCells = [&](const Item& it, auto&& visit) {
        if (!(it.x1 >= it.x0 && it.y1 >= it.y0)) return;
        for (int r = row(it.y0); r <= row(it.y1); ++r) {
            for (int c = column(it.x0); c <= column(it.x1); ++c)
                visit(static_cast<std::size_t>(r * columns + c));
        }
    };
    for (std::uint32_t i = 0; i < n; ++i)
        forCells(items[i], [&](std::size_t cell) { ++cellStart[cell + 1]; });
    for (std::size_t cell = 0; cell < cellCount; ++cell)
        cellStart[cell + 1] += cellStart[cell];
    std::vector<std::uint32_t> cells(cellStart.back());
    {
        std::vector<std::uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
        for (std::uint32_t i = 0; i < n; ++i)
            forCells(items[i], [&](std::size_t cell) { cells[fill[cell]++] = i; });
    }

    // Edges: first before second.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    std::vector<std::uint32_t> waiting(n, 0);  // edges into each item
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r * columns + c);
            for (std::uint32_t p = cellStart[cell]; p < cellStart[cell + 1]; ++p) {
                const Item& a = items[cells[p]];
                for (std::uint32_t q = p + 1; q < cellStart[cell + 1]; ++q) {
                    const Item& b = items[cells[q]];
                    if (a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0) continue;
                    if (column(std::max(a.x0, b.x0)) != c || row(std::max(a.y0, b.y0)) != r) {
                        continue;
                    }
                    const bool aFirst = Before(a, b, f);
                    const std::uint32_t from = aFirst ? cells[p] : cells[q];
                    const std::uint32_t to = aFirst ? cells[q] : cells[p];
                    edges.push_back({from, to});
                    ++waiting[to];
                }
            }
        }
    }
    // Each item's edges out, in the order they were found.
    std::vector<std::uint32_t> afterStart(std::size_t(n) + 1, 0);
    for (const auto& e : edges)
        ++afterStart[e.first + 1];
    for (std::uint32_t i = 0; i < n; ++i)
        afterStart[i + 1] += afterStart[i];
    std::vector<std::uint32_t> after(edges.size());
    {
        std::vector<std::uint32_t> fill(afterStart.begin(), afterStart.end() - 1);
        for (const auto& e : edges)
            after[fill[e.first]++] = e.second;
    }

    // Far first among everything that is free to go.
    const auto farther = [&](std::uint32_t x, std::uint32_t y) {
        return items[x].farthest != items[y].farthest ? items[x].farthest < items[y].farthest
                                                      : x > y;
    };
    std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, decltype(farther)> ready(
        farther);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (waiting[i] == 0) ready.push(i);
    }
    std::vector<std::uint32_t> order;
    order.reserve(n);
    std::vector<bool> done(n, false);
    while (order.size() < n) {
        if (ready.empty()) {
            // A cycle: let the farthest waiting thing go first.
            std::uint32_t pick = n;
            for (std::uint32_t i = 0; i < n; ++i) {
                if (!done[i] && (pick == n || farther(pick, i))) pick = i;
            }
            waiting[pick] = 0;
            ready.push(pick);
        }
        const std::uint32_t i = ready.top();
        ready.pop();
        if (done[i]) continue;
        done[i] = true;
        order.push_back(i);
        for (std::uint32_t k = afterStart[i]; k < afterStart[i + 1]; ++k) {
            const std::uint32_t j = after[k];
            if (!done[j] && waiting[j] > 0 && --waiting[j] == 0) ready.push(j);
        }
    }
    return order;
}

}  // namespace lk
