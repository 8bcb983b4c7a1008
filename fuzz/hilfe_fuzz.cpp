// Any bytes as a help document: its topics and keywords, the break
// chances put into it for the layout, which must add nothing else, its
// long lists and tables continued as new ones, which adds only tags, and
// the part of it the window shows, a beginning of it, and its pieces, the
// same head before each after the first, which together are the document.
#include "shell/Hilfe.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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
    const std::size_t grenze = HILFE_FORMATGRENZE(html);
    if (grenze > html.size() || (grenze < html.size() && html[grenze] != '<'))
        std::abort();
    if (ohneNullbreite(HILFE_UMBRUCHSTELLEN(html)) != ohneNullbreite(std::string(html)))
        std::abort();
    // Every byte of the document stays, in its order.
    std::size_t k = 0;
    for (const char c : HILFE_TEILEN(html))
        if (k < html.size() && c == html[k])
            ++k;
    if (k != html.size())
        std::abort();
    const std::vector<std::string> stuecke = HILFE_STUECKE(html);
    std::size_t summe = 0;
    for (const std::string &s : stuecke)
        summe += s.size();
    const std::size_t kopf = stuecke.size() > 1 ? (summe - html.size()) / (stuecke.size() - 1) : 0;
    std::string zusammen = stuecke.at(0);
    for (std::size_t i = 1; i < stuecke.size(); ++i) {
        if (stuecke[i].compare(0, kopf, html.substr(0, kopf)) != 0)
            std::abort();
        zusammen += stuecke[i].substr(kopf);
    }
    if (zusammen != html)
        std::abort();
    // What is shown of the first piece ends before a markup of it.
    const std::size_t anfang = HILFE_ANFANG(stuecke[0]);
    if (anfang > stuecke[0].size() || (anfang < stuecke[0].size() && stuecke[0][anfang] != '<'))
        std::abort();
    (void)HILFE_HAT_ANKER(html, "t1");
    return 0;
}
