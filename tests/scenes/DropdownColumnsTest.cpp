#include "scenes/DropdownColumns.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGeometry.h"

namespace lk {
namespace {

// A card's level list holds up to fifty levels: opened, they must stand in columns above the
// control, each option where a tap finds it, none outside the list.
TEST_F(EngineTest, DropdownColumnsLayTheOpenListOutAboveTheControl) {
    GameObject& root = GameObject::CreateUI("Root");
    root.rectTransform()->sizeDelta = {1000.0f, 1000.0f};
    GameObject& control = GameObject::CreateUI("Levels", &root.transform());
    control.rectTransform()->sizeDelta = {200.0f, 50.0f};
    control.AddComponent<Image>();
    auto& dropdown = control.AddComponent<Dropdown>();
    dropdown.itemHeight = 40.0f;
    for (int i = 0; i < 13; ++i)
        dropdown.options.push_back({"1-" + std::to_string(13 - i), "Star"});
    auto& columns = control.AddComponent<DropdownColumns>();
    columns.rowsPerColumn = 10;
    columns.columnWidth = 80.0f;
    columns.offsetX = -30.0f;
    Frames(1);
    dropdown.Show();
    columns.Arrange();

    const Transform* list = control.transform().Find(Dropdown::kListName);
    ASSERT_NE(list, nullptr);
    const auto listRect = UiGeometry::ScreenRect(list->gameObject());
    const auto controlRect = UiGeometry::ScreenRect(control);
    EXPECT_FLOAT_EQ(listRect.width, 160.0f);   // two columns
    EXPECT_FLOAT_EQ(listRect.height, 400.0f);  // ten rows
    EXPECT_GE(listRect.y, controlRect.y + controlRect.height);
    EXPECT_FLOAT_EQ(listRect.center().x, controlRect.center().x - 30.0f);

    const auto item = [&](int i) {
        return UiGeometry::ScreenRect(list->Find("Item " + std::to_string(i))->gameObject());
    };
    for (int i = 0; i < 13; ++i) {
        const auto r = item(i);
        EXPECT_TRUE(listRect.Contains({r.x + 1.0f, r.y + 1.0f}) &&
                    listRect.Contains({r.x + r.width - 1.0f, r.y + r.height - 1.0f}))
            << "item " << i << " outside its list";
        // The picture moved from behind the text to an icon of its own.
        const Transform* icon = list->Find("Item " + std::to_string(i) + "/Icon");
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_EQ(icon->gameObject().GetComponent<Image>()->sprite, "Star");
    }
    EXPECT_FLOAT_EQ(item(10).x, item(0).x + 80.0f);  // the second column starts at the top
    EXPECT_FLOAT_EQ(item(10).y, item(0).y);
    EXPECT_FLOAT_EQ(item(9).y, item(0).y - 9 * 40.0f);
}

}  // namespace
}  // namespace lk
