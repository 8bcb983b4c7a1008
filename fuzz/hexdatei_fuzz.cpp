// Any bytes as a firmware file: the check of every record, given whole and
// given in pieces of sizes the input chooses, which must agree.
#include "parameter/Hexdatei.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the piece size, the rest is the file.
    const std::size_t stueck = 1 + data[0] % 64;
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    const HexBefund ganz = HEX_TEXT_PRUEFEN(text);
    HexPruefung p;
    for (std::size_t i = 0; i < text.size() && p.weiter(text.substr(i, stueck)); i += stueck) {
    }
    const HexBefund teile = p.schluss();
    if (teile.code != ganz.code || teile.zeile != ganz.zeile)
        std::abort();
    return 0;
}
