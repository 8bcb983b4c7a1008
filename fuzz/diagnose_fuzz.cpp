// Any bytes as a diagnosis text file: the lookup of a code the input
// chooses, and the split of what is found for display.
#include "shell/Diagnosetext.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The file lives in memory, reached by its descriptor's path.
    static const int fd = ::memfd_create("vexodiag", 0);
    static const std::string pfad = "/proc/self/fd/" + std::to_string(fd);
    FuzzedDataProvider f(data, size);
    const int code = f.ConsumeIntegralInRange(-2, 1000000);
    const std::string inhalt = f.ConsumeRemainingBytesAsString();
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, inhalt.data(), inhalt.size(), 0) != static_cast<ssize_t>(inhalt.size()))
        return 0;
    std::string text;
    if (DIAG_TEXT(pfad, code, text) == DIAG_GEFUNDEN) {
        std::pair<std::string, std::string> teile;
        DIAG_TEILEN(text, teile);
    }
    return 0;
}
