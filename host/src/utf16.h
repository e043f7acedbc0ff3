#pragma once

#include <string>
#include <string_view>

// Java texts are UTF-16. We convert ourselves instead of using the VM's "modified UTF-8",
// which writes characters outside the BMP as two 3-byte halves and NUL as two bytes, and
// which a checking VM rejects outright when handed ordinary 4-byte UTF-8.
namespace host::utf16 {

// Each byte that does not start a valid, shortest-form UTF-8 sequence becomes U+FFFD.
std::u16string fromUtf8(std::string_view utf8);
// Each lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

} // namespace host::utf16
