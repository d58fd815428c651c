// SPDX-License-Identifier: MIT
#include "core/results.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace core {
namespace {

// At least as many characters as formatFixed writes for the value, found without formatting it,
// so a copy can reserve its buffer once. A bound one or two characters too large is fine.
std::size_t fixedCharsBound(double value, int decimals) {
    const double magnitude = std::abs(value);
    std::size_t digits = 3; // "inf" or "nan"
    if (magnitude < 0x1p40) {
        const auto whole = static_cast<std::uint64_t>(magnitude) + 1; // rounding may carry
        digits = ((std::bit_width(whole) * 1233u) >> 12) + 2;         // 1233 / 4096 < log10 2
    } else if (std::isfinite(magnitude)) {
        digits = static_cast<std::size_t>(std::ilogb(magnitude) + 1) * 30103 / 100000 + 2;
    }
    return (std::signbit(value) ? 1 : 0) + digits + 1 + static_cast<std::size_t>(decimals);
}

// An empty view may have no data at all, which memcpy must not be given.
char* put(char* out, std::string_view text) {
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

constexpr std::string_view kHtmlHead = "<html><head><meta charset=\"utf-8\"></head><body><table>\n";
constexpr std::string_view kHtmlFoot = "</table></body></html>\n";
constexpr std::string_view kRowOpen = "<tr><td>";
constexpr std::string_view kCellBreak = "</td><td>";
constexpr std::string_view kRowClose = "</td></tr>\n";
constexpr std::string_view kGap = "    ";

// The rows a copy holds: the selected rows that exist, the first kCopyLimit of them.
template <class Use>
void forEachCopied(const Results& results, const RowSelection& selection, Use use) {
    std::int64_t left = kCopyLimit;
    for (const RowSelection::Range& range : selection.ranges()) {
        const std::int64_t first = std::max<std::int64_t>(range.first, 0);
        const std::int64_t last = std::min<std::int64_t>(range.last, results.size() - 1);
        for (std::int64_t index = first; index <= last && left > 0; ++index, --left)
            use(results.row(index));
    }
}

std::size_t boundOf(const Results& results, const RowSelection& selection, std::string_view head,
                    std::string_view foot, std::size_t perRow) {
    std::size_t size = head.size() + foot.size();
    forEachCopied(results, selection, [&](const solver::ResultRow& row) {
        size += fixedCharsBound(row.x, solver::kXDecimals) +
                fixedCharsBound(row.y, solver::kYDecimals) + perRow;
    });
    return size;
}

template <class Write>
std::size_t write(const Results& results, const RowSelection& selection, std::string_view head,
                  std::string_view foot, char* const start, Write writeRow) {
    char* out = put(start, head);
    forEachCopied(results, selection,
                  [&](const solver::ResultRow& row) { out = writeRow(out, row); });
    return static_cast<std::size_t>(put(out, foot) - start);
}

constexpr std::size_t kTextPerRow = kGap.size() + 1;
constexpr std::size_t kHtmlPerRow = kRowOpen.size() + kCellBreak.size() + kRowClose.size();

} // namespace

void Results::addPage() {
    // Left unwritten: a row is an aggregate of two doubles, which the storage holds as soon as it
    // is there, and append sets both members of each row before anything reads it.
    constexpr std::size_t bytes = sizeof(solver::ResultRow) * kPageRows;
    auto* storage = static_cast<unsigned char*>(::operator new(bytes));
#ifdef MADV_POPULATE_WRITE
    // Faulted in with one call: where each first touch of a 4 KiB page traps to a hypervisor,
    // as on many virtual machines, touching them one by one as rows are written costs more than
    // the run's own work. Only whole pages can be asked for; a kernel that lacks the call
    // (before Linux 5.14) refuses it, and the rows fault in as they are written. The allocator
    // is left to keep or return the memory after Ready as it did.
    constexpr std::uintptr_t kPage = 4096;
    const auto address = reinterpret_cast<std::uintptr_t>(storage);
    const std::uintptr_t first = (address + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (address + bytes) & ~(kPage - 1);
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
    pages_.push_back(std::shared_ptr<solver::ResultRow[]>(
        reinterpret_cast<solver::ResultRow*>(storage),
        [](solver::ResultRow* page) { ::operator delete(page); }));
}

void Results::clear() {
    pages_.clear();
    pages_.shrink_to_fit();
    size_ = 0;
    measured_ = 0;
}

void Results::measure() const {
    if (measured_ == size_)
        return;
    if (measured_ == 0) {
        xMin_ = xMax_ = row(0).x;
        yMin_ = yMax_ = row(0).y;
    }
    // Page by page, so the loop is as plain as the compiler likes it.
    for (std::int64_t index = measured_; index < size_;) {
        const solver::ResultRow* page = &row(index);
        const std::int64_t end = std::min(size_, (index | (kPageRows - 1)) + 1);
        for (std::int64_t i = 0; i < end - index; ++i) {
            xMin_ = page[i].x < xMin_ ? page[i].x : xMin_;
            xMax_ = page[i].x > xMax_ ? page[i].x : xMax_;
            yMin_ = page[i].y < yMin_ ? page[i].y : yMin_;
            yMax_ = page[i].y > yMax_ ? page[i].y : yMax_;
        }
        index = end;
    }
    measured_ = size_;
}

std::vector<std::string> Results::widestTexts() const {
    measure();
    std::vector<std::string> texts;
    if (size_ == 0)
        return texts;
    for (double x : {xMin_, xMax_})
        for (double y : {yMin_, yMax_}) {
            char buffer[solver::ResultRow::kMaxChars];
            texts.emplace_back(buffer, solver::ResultRow{x, y}.format(buffer));
        }
    return texts;
}

std::string Results::text(std::int64_t index) const {
    char buffer[solver::ResultRow::kMaxChars];
    return std::string(buffer, row(index).format(buffer));
}

std::size_t textBound(const Results& results, const RowSelection& selection) {
    return boundOf(results, selection, {}, {}, kTextPerRow);
}

std::size_t writeText(const Results& results, const RowSelection& selection, char* out) {
    return write(results, selection, {}, {}, out, [](char* at, const solver::ResultRow& row) {
        at += row.format(at);
        *at++ = '\n';
        return at;
    });
}

std::size_t htmlBound(const Results& results, const RowSelection& selection) {
    return boundOf(results, selection, kHtmlHead, kHtmlFoot, kHtmlPerRow);
}

std::size_t writeHtml(const Results& results, const RowSelection& selection, char* out) {
    return write(results, selection, kHtmlHead, kHtmlFoot, out,
                 [](char* at, const solver::ResultRow& row) {
                     at = put(at, kRowOpen);
                     at += solver::formatFixed(row.x, solver::kXDecimals, at);
                     at = put(at, kCellBreak);
                     at += solver::formatFixed(row.y, solver::kYDecimals, at);
                     return put(at, kRowClose);
                 });
}

std::string copyAsText(const Results& results, const RowSelection& selection) {
    std::string text(textBound(results, selection), '\0');
    text.resize(writeText(results, selection, text.data()));
    return text;
}

std::string copyAsHtml(const Results& results, const RowSelection& selection) {
    std::string html(htmlBound(results, selection), '\0');
    html.resize(writeHtml(results, selection, html.data()));
    return html;
}

} // namespace core
