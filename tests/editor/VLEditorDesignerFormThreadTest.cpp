#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "editor/VLEditorDesignerFormUnit.h"
#include "graph/VLEditorGraphFixture.h"
#include "platform/vcl/Forms.h"

namespace {

// Counts the repaint requests that arrive.
class TCountingDrawForm : public TVLDrawForm {
public:
    using TVLDrawForm::TVLDrawForm;
    int Arrived = 0;

protected:
    void WndProc(TMessage& AMessage) override {
        if (AMessage.Msg == WMU_REQUEST_INVALIDATE) ++Arrived;
        TVLDrawForm::WndProc(AMessage);
    }
};

class DrawFormThreads : public TVLEGraphFixture {};

TEST_F(DrawFormThreads, RepaintsFromAnotherThreadReachTheFormAndNeverAFreedOne) {
    auto* Box = New<TScrollBox>(nullptr);
    Box->SetBounds(0, 0, 200, 100);
    auto* Form = New<TCountingDrawForm>(Box);
    Form->SetParent(Box);
    Form->LinkToGraph(Graph.get());
    std::atomic<bool> Stop{false};
    std::atomic<int> Posted{0};
    // The graph's Invalidate is what the routing thread calls for every path it finds.
    std::thread Router([&] {
        while (!Stop.load()) {
            Graph->Invalidate();
            Posted.fetch_add(1);
        }
    });
    while (Posted.load() < 50)
        std::this_thread::yield();
    Application->ProcessMessages();
    EXPECT_GT(Form->Arrived, 0);
    Free(Box);  // frees the form, which unlinks itself while the thread goes on posting
    const int After = Posted.load();
    while (Posted.load() < After + 50)
        std::this_thread::yield();
    Application->ProcessMessages();  // nothing arrives at the freed form
    Stop = true;
    Router.join();
}

}  // namespace
