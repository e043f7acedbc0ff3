#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform's message box: a title and a text shown to the player, who dismisses it; the
// caller does not wait. Main thread only.
void showMessageBox(std::string_view title, std::string_view text);

// How boxes are shown: the desktop runner or a phone's host may install a real dialog. Without
// one (null, the default) each box is one log line "MessageBox: <title>: <text>".
using MessageBoxPresenter = std::function<void(const std::string& title, const std::string& text)>;
void setMessageBoxPresenter(MessageBoxPresenter presenter);

// One box as a capture recorded it.
struct MessageBoxShown {
    std::string title;
    std::string text;
    bool operator==(const MessageBoxShown&) const = default;
};

// Records every box shown while it lives, in order, instead of presenting it (tests must not
// open dialogs). Captures nest; the innermost one records.
class MessageBoxCapture {
  public:
    MessageBoxCapture();
    ~MessageBoxCapture();
    MessageBoxCapture(const MessageBoxCapture&) = delete;
    MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

    // Every box shown while this capture was the innermost, oldest first.
    const std::vector<MessageBoxShown>& shown() const { return m_shown; }

  private:
    friend void showMessageBox(std::string_view title, std::string_view text);
    MessageBoxCapture* m_outer;
    std::vector<MessageBoxShown> m_shown;
};

} // namespace engine
