/*
 * Checks that the two selection helpers treat a combo box and a list box alike, by giving both the
 * same items and the same objects to look for.
 */
#include <gtest/gtest.h>

#include "tests/ui/toolkit/WindowTest.h"
#include "ui/shell/SelectByObject.h"
#include "ui/toolkit/ListControls.h"

namespace {

using namespace toolkit;
using namespace shellui;
using varko::test::WindowTest;
using SelectByObjectTest = WindowTest;

TEST_F(SelectByObjectTest, FirstItemOfTheObjectUnknownKeepsNullClears) {
    // Only the addresses matter; they serve as object identities.
    int a = 0, b = 0, unknown = 0;
    Form form("ListsForm");
    auto* combo = new ComboBox(&form, "Combo");
    auto* list = new ListBox(&form, "List");
    list->SetBounds(0, 30, 100, 80);
    for (ItemList* items : {static_cast<ItemList*>(combo), static_cast<ItemList*>(list)}) {
        items->AddItem("без объекта");
        items->AddItem("a", &a);
        items->AddItem("b", &b);
        // A second item with the same object, so the expected index 2 proves that the first match
        // wins over index 3.
        items->AddItem("b снова", &b);
    }
    int changes = 0;
    combo->OnChange = [&] { ++changes; };
    list->OnClick = [&] { ++changes; };
    const auto both = [&](const void* object) {
        SelectComboItemByObject(combo, object);
        SelectListItemByObject(list, object);
    };
    both(&b);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(list->ItemIndex(), 2);
    both(&unknown);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(list->ItemIndex(), 2);
    both(nullptr);
    EXPECT_EQ(combo->ItemIndex(), -1) << "not the item without an object";
    EXPECT_EQ(list->ItemIndex(), -1);
    both(&a);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(list->ItemIndex(), 1);
    // Both handlers share the counter, so none of the selections above fired an event.
    EXPECT_EQ(changes, 0);
    // A null control has to be accepted; returning without a crash is the whole check.
    SelectComboItemByObject(nullptr, &a);
    SelectListItemByObject(nullptr, &a);
}

}  // namespace
