// Any bytes as a language's compiled catalogue: the reader takes the whole file or refuses it
// naming the file, never reads past it, and what it takes holds only UTF-8 words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/i18n/mo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::MoRead read = engine::readMo(bytes, "locale/xx.mo", "xx");
    if (!read.ok()) {
        if (read.error.rfind("locale/xx.mo: ", 0) != 0 || !read.catalogue.empty()) __builtin_trap();
        return 0;
    }
    // The words the game looks up most: a stage text, the gate's numbers, the language's name.
    (void)read.catalogue.lookup("Put a fruit in the bowl!");
    for (char n = '1'; n <= '9'; ++n) (void)read.catalogue.find("number", std::string(1, n));
    (void)read.catalogue.find("language name", "xx");
    return 0;
}
