/*
 * Sends a message to the innermost live MessageBoxCapture, else to the presenter if one is set,
 * else to the log. Captures form a chain through m_outer, so when a nested one ends, the one
 * around it takes over again.
 */
#include "engine/MessageBox.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {
MessageBoxPresenter& presenter() {
    static MessageBoxPresenter current;
    return current;
}

MessageBoxCapture*& innermostCapture() {
    static MessageBoxCapture* capture = nullptr;
    return capture;
}
} // namespace

void showMessageBox(std::string_view title, std::string_view text) {
    if (MessageBoxCapture* capture = innermostCapture()) {
        capture->m_shown.push_back({std::string(title), std::string(text)});
        return;
    }
    if (presenter()) {
        presenter()(std::string(title), std::string(text));
        return;
    }
    // The lengths are passed explicitly because a string_view need not end in a null character.
    log("MessageBox: %.*s: %.*s", int(title.size()), title.data(), int(text.size()), text.data());
}

void setMessageBoxPresenter(MessageBoxPresenter replacement) {
    presenter() = std::move(replacement);
}

MessageBoxCapture::MessageBoxCapture() : m_outer(innermostCapture()) {
    innermostCapture() = this;
}

MessageBoxCapture::~MessageBoxCapture() {
    // NOTE: captures end in reverse order of their making (they live on the stack).
    innermostCapture() = m_outer;
}

} // namespace engine
