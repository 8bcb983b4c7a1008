// Any bytes as a help document: its topics and keywords, and the break
// chances put into it for the layout, which must add nothing else.
#include "shell/Hilfe.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
std::string ohneNullbreite(std::string s)
{
    for (std::size_t i = 0; (i = s.find(HILFE_NULLBREIT, i)) != std::string::npos;)
        s.erase(i, HILFE_NULLBREIT.size());
    return s;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view html(reinterpret_cast<const char *>(data), size);
    const HilfeInhalt inhalt = HILFE_INHALT(html);
    (void)inhalt;
    if (ohneNullbreite(HILFE_UMBRUCHSTELLEN(html)) != ohneNullbreite(std::string(html)))
        std::abort();
    return 0;
}
