/*
 * Checks the table that maps a menu item's name to the function that opens its window. The table
 * and the counter openedByRegistrar outlive a single test, so a test that swaps or adds an opener
 * puts the table back before it ends. Entries are looked up by name and called with a form, and
 * the effects of the call show which opener was stored.
 */
#include "ui/shell/WindowTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tests/ui/toolkit/WindowTest.h"

namespace {

// A registrar as a window's source file has one: it must have run before
// any test.
int openedByRegistrar = 0;
shellui::WindowItemRegistrar registrar("TableTestItem", [](toolkit::Form&) { ++openedByRegistrar; });

using WindowTableTest = varko::test::WindowTest;

TEST_F(WindowTableTest, RegistrarRunsBeforeMainAndItsOpenerGetsTheMainWindow) {
    const shellui::WindowOpener* open = shellui::FindWindowItem("TableTestItem");
    ASSERT_NE(open, nullptr);
    toolkit::Form main("MainForm");
    toolkit::Form* passed = nullptr;
    shellui::WindowOpener previous =
        shellui::ReplaceWindowItem("TableTestItem", [&](toolkit::Form& owner) { passed = &owner; });
    (*shellui::FindWindowItem("TableTestItem"))(main);
    EXPECT_EQ(passed, &main);
    shellui::ReplaceWindowItem("TableTestItem", previous);
    (*shellui::FindWindowItem("TableTestItem"))(main);
    EXPECT_EQ(openedByRegistrar, 1);
}

TEST_F(WindowTableTest, SecondOrEmptyOpenerIsRefusedAndTheFirstKept) {
    EXPECT_THROW(shellui::RegisterWindowItem("TableTestItem", [](toolkit::Form&) {}), std::logic_error);
    EXPECT_THROW(shellui::RegisterWindowItem("TableTestEmpty", {}), std::logic_error);
    EXPECT_EQ(shellui::FindWindowItem("TableTestEmpty"), nullptr);
    toolkit::Form main("MainForm");
    // Other tests may have raised the shared counter already, so only the difference counts: one
    // more means the refused opener did not displace the first.
    int before = openedByRegistrar;
    (*shellui::FindWindowItem("TableTestItem"))(main);
    EXPECT_EQ(openedByRegistrar, before + 1);
}

TEST_F(WindowTableTest, ReplaceWithEmptyRemovesAndNamesAreListed) {
    EXPECT_EQ(shellui::FindWindowItem("TableTestOther"), nullptr);
    // Replacing an unknown name adds it; the result is the previous opener, empty here because
    // there was none.
    EXPECT_FALSE(shellui::ReplaceWindowItem("TableTestOther", [](toolkit::Form&) {}));
    auto names = shellui::WindowItemNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "TableTestOther"), names.end());
    // Returns the opener added above, while the empty one passed in deletes the entry.
    EXPECT_TRUE(shellui::ReplaceWindowItem("TableTestOther", {}));
    EXPECT_EQ(shellui::FindWindowItem("TableTestOther"), nullptr);
    names = shellui::WindowItemNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "TableTestOther"), names.end());
}

}  // namespace
