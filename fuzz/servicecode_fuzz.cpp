// Any bytes as the service-code file: the entries read from it.
#include "shell/ServicecodeDatei.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto namen = SERVICECODE_NAMEN(std::string_view(reinterpret_cast<const char *>(data), size));
    (void)namen;
    return 0;
}
