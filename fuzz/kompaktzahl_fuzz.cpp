// The compact numbers of the recording and analysis blocks: any text either
// decodes to a value that encodes back to itself, or is refused.
#include "communication/Kompaktzahl.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kompaktZahlPruefen(data, size);
    return 0;
}
