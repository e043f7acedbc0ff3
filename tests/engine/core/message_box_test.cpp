/*
 * Checks where a message box ends up: in the innermost live capture, else with the presenter, else
 * as one line in the log. The presenter outlives a test, so the tests that set one also remove it.
 */
#include "engine/MessageBox.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(MessageBox, WithoutAPresenterABoxIsOneLogLine) {
    LogCapture log;
    showMessageBox("Title", "Some text");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "MessageBox: Title: Some text");
}

TEST(MessageBox, APresenterShowsEveryBoxUntilRemoved) {
    std::vector<MessageBoxShown> presented;
    setMessageBoxPresenter([&](const std::string& title, const std::string& text) {
        presented.push_back({title, text});
    });
    showMessageBox("A", "first");
    // The presenter refers to the local vector, so it has to be gone before the test returns.
    setMessageBoxPresenter(nullptr);
    LogCapture log;
    showMessageBox("B", "second");
    EXPECT_EQ(presented, (std::vector<MessageBoxShown>{{"A", "first"}}));
    EXPECT_EQ(log.count("MessageBox: B: second"), 1u);
}

TEST(MessageBox, TheInnermostCaptureRecordsInsteadOfPresenting) {
    int presented = 0;
    setMessageBoxPresenter([&](const std::string&, const std::string&) { ++presented; });
    MessageBoxCapture outer;
    showMessageBox("outer", "1");
    {
        MessageBoxCapture inner;
        showMessageBox("inner", "2");
        EXPECT_EQ(inner.shown(), (std::vector<MessageBoxShown>{{"inner", "2"}}));
    }
    // The inner capture has ended, so the outer one records again, still ahead of the presenter.
    showMessageBox("outer", "3");
    setMessageBoxPresenter(nullptr);
    EXPECT_EQ(outer.shown(), (std::vector<MessageBoxShown>{{"outer", "1"}, {"outer", "3"}}));
    EXPECT_EQ(presented, 0);
}

} // namespace
} // namespace engine
