/*
 * Checks that window messages and repaint requests made on any thread are carried out later on the
 * main thread. RegisterWindow ties a widget to a handle and a callback, posts go into Qt's event
 * queue, and sendPostedEvents delivers them. The tests drain that queue by hand, so they can look
 * at the state before and after delivery.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QWidget>

#include "platform/vcl/Win32Qt.h"

namespace {

constexpr UINT WM_REQUEST_INVALIDATE = WM_APP + 100;

class MessagesTest : public testing::Test {
protected:
    void SetUp() override {
        Widget = new QWidget;
        Handle = RegisterWindow(Widget, [this](TMessage& M) { Received.push_back(M); });
    }
    void TearDown() override { delete Widget; }

    QWidget* Widget = nullptr;
    HWND Handle = 0;
    std::vector<TMessage> Received;
};

TEST_F(MessagesTest, PostsFromAnotherThreadArriveInOrderOnTheMainThread) {
    std::thread Poster([this] {
        for (WPARAM I = 0; I < 100; ++I)
            EXPECT_TRUE(PostMessage(Handle, WM_REQUEST_INVALIDATE, I, 0));
    });
    // Joining first means all 100 messages are queued before any is delivered. Received is touched
    // by the main thread alone and needs no lock.
    Poster.join();
    EXPECT_TRUE(Received.empty());  // nothing runs on the posting thread
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(Received.size(), 100u);
    for (WPARAM I = 0; I < 100; ++I) {
        EXPECT_EQ(Received[I].Msg, WM_REQUEST_INVALIDATE);
        EXPECT_EQ(Received[I].WParam, I);
    }
}

TEST_F(MessagesTest, PostsToAGoneWindowAreDropped) {
    EXPECT_TRUE(PostMessage(Handle, WM_REQUEST_INVALIDATE, 1, 0));
    // The message is still queued at this point, so it is dropped at delivery and not when it was
    // posted.
    UnregisterWindow(Handle);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(Received.empty());
    EXPECT_FALSE(IsWindow(Handle));
    std::thread Poster([this] { EXPECT_FALSE(PostMessage(Handle, WM_REQUEST_INVALIDATE, 2, 0)); });
    Poster.join();
    EXPECT_FALSE(InvalidateRect(Handle, nullptr, false));
}

TEST_F(MessagesTest, DestroyingTheWidgetRemovesItsHandle) {
    EXPECT_TRUE(PostMessage(Handle, WM_REQUEST_INVALIDATE, 1, 0));
    delete Widget;
    // TearDown deletes Widget as well; null makes that second delete harmless.
    Widget = nullptr;
    EXPECT_FALSE(IsWindow(Handle));
    EXPECT_FALSE(PostMessage(Handle, WM_REQUEST_INVALIDATE, 2, 0));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(Received.empty());
    EXPECT_FALSE(PostMessage(0, WM_REQUEST_INVALIDATE, 0, 0));
}

class TPaintCounter : public QWidget {
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++Paints; }
};

TEST(Invalidate, FromAnotherThreadPaintsLaterOnTheMainThread) {
    TPaintCounter Widget;
    Widget.resize(20, 20);
    Widget.show();
    QCoreApplication::processEvents();
    const HWND Handle = RegisterWindow(&Widget, [](TMessage&) {});
    // Showing the widget may already have painted it, so counting starts afresh here.
    Widget.Paints = 0;
    std::thread Other([Handle] { EXPECT_TRUE(InvalidateRect(Handle, nullptr, false)); });
    Other.join();
    EXPECT_EQ(Widget.Paints, 0);
    // The first call delivers the request from the other thread, the second runs the paint it
    // leads to.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(Widget.Paints, 1);
    UnregisterWindow(Handle);
}

}  // namespace
