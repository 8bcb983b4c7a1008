// Long lists and tables of a help document cut into pieces the window's
// HTML import takes in time proportional to their size.
#include "shell/Hilfe.h"

#include <cctype>
#include <vector>

namespace hilfeteilen
{
namespace
{

constexpr std::size_t TIEFE_MAX = 32;  // lists and tables inside each other that are followed
constexpr std::size_t MARKE_MAX = 256; // an opening tag longer than this continues as a bare one

struct Offen {
    std::string name;  // "ul" or "table"
    std::string marke; // its opening tag, to open the next piece alike
    std::size_t teile = 0;
};

std::string kleinerName(std::string_view html, std::size_t i, std::size_t &ende)
{
    std::string name;
    for (ende = i; ende < html.size() && std::isalnum(static_cast<unsigned char>(html[ende])); ++ende)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[ende])));
    return name;
}

// Where the markup that begins with the "<" at i ends (one past its ">"),
// comments, style sheets and scripts taken whole.
std::size_t markenEnde(std::string_view html, std::size_t i)
{
    const auto bis = [&](std::string_view zu, std::size_t ab) {
        const std::size_t k = html.find(zu, ab);
        return k == std::string_view::npos ? html.size() : k + zu.size();
    };
    if (html.substr(i, 4) == "<!--")
        return bis("-->", i + 4);
    std::size_t n = 0;
    const std::string name = kleinerName(html, i + 1, n);
    const std::size_t ende = bis(">", n);
    if (name == "style" || name == "script")
        return bis(">", bis("</" + name, ende) - 1);
    return ende;
}

// The piece the markup at i (its name, closing or not) makes of the
// innermost list or table: a new one past its bound.
void folgen(std::vector<Offen> &offen, std::size_t &tiefer, std::string_view marke, std::string &aus)
{
    const bool zu = marke.size() > 1 && marke[1] == '/';
    std::size_t n = 0;
    const std::string name = kleinerName(marke, zu ? 2 : 1, n);
    // An ordered list is followed but never cut: a new one would number
    // from 1 again. Its items are its own, not the list around it.
    if (name == "ul" || name == "ol" || name == "table") {
        if (zu && tiefer > 0)
            --tiefer;
        else if (zu && !offen.empty() && offen.back().name == name)
            offen.pop_back();
        else if (!zu && offen.size() >= TIEFE_MAX)
            ++tiefer;
        else if (!zu)
            offen.push_back({name, std::string(marke.size() <= MARKE_MAX ? marke : "<" + name + ">"), 0});
        return;
    }
    if (zu || tiefer > 0 || offen.empty())
        return;
    Offen &o = offen.back();
    if ((name == "li" && o.name == "ul") || (name == "tr" && o.name == "table")) {
        if (++o.teile > HILFE_TEIL_MAX) {
            aus += "</" + o.name + ">" + o.marke;
            o.teile = 1;
        }
    }
}

} // namespace
} // namespace hilfeteilen

std::string HILFE_TEILEN(std::string_view html)
{
    std::string aus;
    aus.reserve(html.size() + html.size() / 64);
    std::vector<hilfeteilen::Offen> offen;
    std::size_t tiefer = 0;
    for (std::size_t i = 0; i < html.size();) {
        const std::size_t auf = html.find('<', i);
        aus.append(html.substr(i, auf == std::string_view::npos ? std::string_view::npos : auf - i));
        if (auf == std::string_view::npos)
            break;
        const std::size_t ende = hilfeteilen::markenEnde(html, auf);
        const std::string_view marke = html.substr(auf, ende - auf);
        hilfeteilen::folgen(offen, tiefer, marke, aus);
        aus.append(marke);
        i = ende;
    }
    return aus;
}
