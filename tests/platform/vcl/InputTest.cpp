/*
 * A fixed mouse state stands in for the real mouse, so the key and cursor queries can be driven
 * without input. The second test checks how cursor ids map to Qt shapes.
 */
#include <gtest/gtest.h>

#include "platform/vcl/CursorsQt.h"
#include "platform/vcl/Win32.h"

namespace {

TEST(Input, InjectedMouseStateAnswersButtonAndPosition) {
    auto State = std::make_shared<TFixedMouseState>();
    auto Previous = SetMouseState(State);
    // Only the sign matters here: a held button makes the result negative, a released one zero or
    // more.
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    State->SetButtonDown(VK_LBUTTON, true);
    State->SetCursorPos({120, 48});
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    EXPECT_GE(GetKeyState(VK_RBUTTON), 0);
    TPoint Pos;
    EXPECT_TRUE(GetCursorPos(Pos));
    EXPECT_EQ(Pos, (TPoint{120, 48}));
    State->SetButtonDown(VK_LBUTTON, false);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    SetMouseState(Previous);
}

TEST(Input, CursorIdsShowTheirShapes) {
    EXPECT_EQ(CursorShape(crDefault), Qt::ArrowCursor);
    EXPECT_EQ(CursorShape(crSizeNS), Qt::SizeVerCursor);
    EXPECT_EQ(CursorShape(crSizeNWSE), Qt::SizeFDiagCursor);
    EXPECT_EQ(CursorShape(crSizeWE), Qt::SizeHorCursor);
    EXPECT_EQ(CursorShape(crSizeAll), Qt::SizeAllCursor);
}

}  // namespace
