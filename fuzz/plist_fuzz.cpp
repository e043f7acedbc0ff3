// Feeds arbitrary bytes to the property-list reader. Whatever parses must survive a trip
// through the writer unchanged; nothing may crash, leak or trip the sanitizers.
#include "engine/Log.h"
#include "engine/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet; // refused inputs log; keep the fuzzer's output readable
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::PlistValue value = engine::PropertyList::parse(bytes, "fuzz");
    if (value.isNone()) return 0;

    std::string written = engine::PropertyList::write(value);
    std::string error;
    engine::PlistValue again = engine::PropertyList::parse(written, "fuzz round trip", &error);
    if (!(again == value)) {
        std::fprintf(stderr, "round trip changed the value (%s); written:\n%s\n", error.c_str(),
                     written.c_str());
        std::abort();
    }
    return 0;
}
