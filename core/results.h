// SPDX-License-Identifier: MIT
#pragma once

// The rows of the results list. A row keeps the two numbers of its line (16 bytes) and is turned
// into text only when it is shown or copied, so millions of rows stay cheap. Rows live in
// fixed-size pages: growing never copies what is there and never reserves more than one page.
// A copy shares the pages and keeps the rows there were when it was made, even after the
// original is cleared: that is what a copy on the clipboard holds.

#include "core/rowselection.h"
#include "solver/rowtext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace core {

class Results {
public:
    static constexpr std::int64_t kCapacity = 10'000'000;

    void append(const solver::ResultRow& row) {
        if (size_ == static_cast<std::int64_t>(pages_.size()) * kPageRows)
            addPage();
        pages_.back()[size_ & (kPageRows - 1)] = row;
        ++size_;
    }
    // Also gives the pages back.
    void clear();

    std::int64_t size() const { return size_; }
    const solver::ResultRow& row(std::int64_t index) const {
        return pages_[static_cast<std::size_t>(index >> kPageBits)][index & (kPageRows - 1)];
    }
    // The row as the list shows it.
    std::string text(std::int64_t index) const;
    // Texts at least as wide as every row's, where digits are all of one width: each pairs the
    // x of one end of the range of x with the y of one end of the range of y. A row's x shows no
    // more digits or minus signs than the x at the end on its side of zero, and so for y. Empty
    // when there are no rows.
    std::vector<std::string> widestTexts() const;

private:
    static constexpr int kPageBits = 16;
    static constexpr std::int64_t kPageRows = std::int64_t(1) << kPageBits;

    void addPage();
    // Extends the extremes over the rows appended since they were last asked for.
    void measure() const;

    std::vector<std::shared_ptr<solver::ResultRow[]>> pages_;
    std::int64_t size_ = 0;
    mutable std::int64_t measured_ = 0;
    mutable double xMin_ = 0;
    mutable double xMax_ = 0;
    mutable double yMin_ = 0;
    mutable double yMax_ = 0;
};

// The rows of one spreadsheet sheet: every window refuses to copy more.
inline constexpr std::int64_t kCopyLimit = 1'048'576;

// The selected rows as a text editor pastes them: one per line, as shown. A copy holds only rows
// that exist, and no more than the first kCopyLimit of them; a shell refuses larger selections
// with a message before it copies.
std::string copyAsText(const Results& results, const RowSelection& selection);
// The same rows as a two-column HTML table of the numbers, which spreadsheets paste as numbers.
std::string copyAsHtml(const Results& results, const RowSelection& selection);

// The same, written into a buffer of at least the bound's size; each returns the size written.
// For a caller that owns its buffer, which is then neither cleared first nor copied after.
std::size_t textBound(const Results& results, const RowSelection& selection);
std::size_t writeText(const Results& results, const RowSelection& selection, char* out);
std::size_t htmlBound(const Results& results, const RowSelection& selection);
std::size_t writeHtml(const Results& results, const RowSelection& selection, char* out);

} // namespace core
