// SPDX-License-Identifier: MIT
#pragma once

// The C++ side of the seam's tables, made from web/seam.def, with the checks that they name
// every value of the core's enums, in the core's order where order matters: a change on one side
// that the other lacks does not compile. For web/core_exports.cpp alone, inside its unnamed
// namespace.

// Each table below is one kind of the seam's entries, the other macros left empty.
#define ZZ_FACT(name)
#define ZZ_TEXT(name)
#define ZZ_BOX(name)
#define ZZ_NAMED(name)
#define ZZ_LIST(name)
#define ZZ_LIST_MENU(name)
#define ZZ_STEP(name)
#define ZZ_LIST_KEY(key, page)
#define ZZ_PLOT_KEY(key, page)
#define ZZ_VOICE(name)
#define ZZ_PLOT_MENU(name)
// Each kind of seam.def entry starts out expanding to nothing, so that an include below produces
// only the kind it has just redefined. ZZ_FUNCTION stays empty here and declares nothing.
#define ZZ_FUNCTION(answer, returns, name, method, parameters)

#undef ZZ_FACT
// Each fact becomes an enumerator numbered from 0 in the seam's order, so a fact's value is its
// index in the page's array of integers. FactCount, after the last, is their number and sizes that
// array.
#define ZZ_FACT(name) name,
enum Fact : int {
#include "web/seam.def"
    FactCount
};
#undef ZZ_FACT
// Emptied again before the next table, or the next include of seam.def would add the facts to it.
#define ZZ_FACT(name)

#undef ZZ_TEXT
#define ZZ_TEXT(name) name,
enum Text : int {
#include "web/seam.def"
    TextCount
};
#undef ZZ_TEXT
#define ZZ_TEXT(name)

#undef ZZ_BOX
// A box's position in this table is the number the page passes for it. boxPosition searches the
// table to map a box back to that number.
#define ZZ_BOX(name) core::Box::name,
constexpr core::Box kBoxes[] = {
#include "web/seam.def"
};
#undef ZZ_BOX
#define ZZ_BOX(name)

#undef ZZ_NAMED
#define ZZ_NAMED(name) core::Named::name,
constexpr core::Named kNamed[] = {
#include "web/seam.def"
};
#undef ZZ_NAMED
#define ZZ_NAMED(name)

#undef ZZ_LIST
#define ZZ_LIST(name) core::List::name,
constexpr core::List kLists[] = {
#include "web/seam.def"
};
#undef ZZ_LIST
#define ZZ_LIST(name)

#undef ZZ_LIST_MENU
#define ZZ_LIST_MENU(name) core::ListMenu::name,
constexpr core::ListMenu kListMenu[] = {
#include "web/seam.def"
};
#undef ZZ_LIST_MENU
#define ZZ_LIST_MENU(name)

#undef ZZ_STEP
#define ZZ_STEP(name) core::Step::name,
constexpr core::Step kStepOrder[] = {
#include "web/seam.def"
};
#undef ZZ_STEP
#define ZZ_STEP(name)

#undef ZZ_LIST_KEY
// The page argument is not used in this table.
#define ZZ_LIST_KEY(key, page) core::ListSelection::Key::key,
constexpr core::ListSelection::Key kListKeys[] = {
#include "web/seam.def"
};
#undef ZZ_LIST_KEY
#define ZZ_LIST_KEY(key, page)
#undef ZZ_PLOT_KEY
#define ZZ_PLOT_KEY(key, page) core::PlotKey::key,
constexpr core::PlotKey kPlotKeys[] = {
#include "web/seam.def"
};
#undef ZZ_PLOT_KEY
#define ZZ_PLOT_KEY(key, page)
#undef ZZ_VOICE
#define ZZ_VOICE(name) core::sound::Voice::name,
constexpr core::sound::Voice kVoices[] = {
#include "web/seam.def"
};
#undef ZZ_VOICE
#define ZZ_VOICE(name)
#undef ZZ_PLOT_MENU
#define ZZ_PLOT_MENU(name) core::PlotMenu::name,
constexpr core::PlotMenu kPlotMenu[] = {
#include "web/seam.def"
};
#undef ZZ_PLOT_MENU
#define ZZ_PLOT_MENU(name)

template <typename T, std::size_t N>
constexpr bool distinct(const T (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (table[i] == table[j])
                return false;
    return true;
}
static_assert(distinct(kBoxes) && distinct(kNamed) && distinct(kListKeys) && distinct(kLists) &&
              distinct(kListMenu));
// With distinct, these exact sizes mean the seam names two lists and three list menu items.
static_assert(std::size(kLists) == 2 && std::size(kListMenu) == 3,
              "every list and menu item has its name in the seam");

// kStepOrder must match core::kSteps in both length and order, not merely hold the same steps.
constexpr bool inCoreOrder() {
    if (std::size(kStepOrder) != std::size(core::kSteps))
        return false;
    for (std::size_t i = 0; i < std::size(kStepOrder); ++i)
        if (kStepOrder[i] != core::kSteps[i])
            return false;
    return true;
}
static_assert(inCoreOrder(), "the page applies an answer in the core's order of steps");
// The length must be Space's value plus one. With distinct and keys numbered from 0 up to Space,
// that leaves no key out.
static_assert(std::size(kListKeys) == static_cast<std::size_t>(core::ListSelection::Key::Space) + 1,
              "every key a list handles has its page's name in the seam");
static_assert(distinct(kPlotKeys) && distinct(kVoices) && distinct(kPlotMenu));
static_assert(std::size(kPlotKeys) == static_cast<std::size_t>(core::PlotKey::PageDown) + 1,
              "every key the plot takes has its page's name in the seam");
static_assert(std::size(kVoices) == static_cast<std::size_t>(core::sound::Voice::Slope) + 1 &&
                  std::size(kPlotMenu) == static_cast<std::size_t>(core::PlotMenu::PlaySlope) + 1,
              "every voice and every item of the plot's menu is in the seam");

// A page's position in one of the tables above, or nothing.
template <typename T, std::size_t N>
const T* at(const T (&table)[N], int position) {
    // Returns null for any position outside the table. For example, position 2 in kLists, which
    // has two entries, gives null, and the callers then change nothing.
    return position >= 0 && position < static_cast<int>(N) ? &table[position] : nullptr;
}

template <typename T>
const T* at(const std::vector<T>& items, int position) {
    // Points into the vector, so the pointer holds only until that vector is next replaced, as
    // zz_menu does with the menu.
    return position >= 0 && position < static_cast<int>(items.size())
               ? &items[static_cast<std::size_t>(position)]
               : nullptr;
}
