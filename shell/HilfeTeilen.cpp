// Long lists and tables of a help document cut into pieces the window's
// HTML import takes in time proportional to their size, and the document
// cut into the pieces the window adds one after the other.
#include "shell/Hilfe.h"

#include <algorithm>
#include <array>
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

// Each markup of html in its order: weiter(where it begins, one past its
// end) until that gives false.
template <class F> void jedeMarke(std::string_view html, F weiter)
{
    for (std::size_t auf = html.find('<'); auf != std::string_view::npos;) {
        const std::size_t ende = markenEnde(html, auf);
        if (!weiter(auf, ende))
            return;
        auf = html.find('<', std::max(ende, auf + 1));
    }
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

// Elements whose end tag may be left out or that have none: not counted
// as open. Anything else is, until its end tag.
constexpr std::array<std::string_view, 26> OHNE_ENDE = {
    "",     "html", "head",  "body",  "p",     "li",     "dt",  "dd",      "tr",
    "td",   "th",   "thead", "tbody", "tfoot", "option", "br",  "hr",      "img",
    "meta", "link", "input", "col",   "area",  "base",   "wbr", "colgroup"};

bool ohneEnde(std::string_view name)
{
    return std::find(OHNE_ENDE.begin(), OHNE_ENDE.end(), name) != OHNE_ENDE.end();
}

// The document read tag by tag: how many elements are open around the
// text, whether the last markup closed a table at the top, where the head
// ends (one past the body tag) and where style sheets stand.
struct Lage {
    std::size_t offen = 0;
    bool tabelleZu = false;
    bool blockZu = false; // a list or a table
    bool stil = false, stilImText = false;
    std::size_t kopfEnde = std::string_view::npos;
    // Each piece begins with the head: only then do its style sheets hold
    // for every piece.
    bool kopfTraegt() const { return !stilImText && (!stil || kopfEnde != std::string_view::npos); }
};

// The markup marke, which ends at ende of the document, taken into lage;
// true when it opens a table at the top right after another one closed there.
bool lesen(Lage &lage, std::string_view marke, std::size_t ende)
{
    const bool zu = marke.size() > 1 && marke[1] == '/';
    std::size_t n = 0;
    const std::string name = kleinerName(marke, zu ? 2 : 1, n);
    if (!zu && name == "body" && lage.kopfEnde == std::string_view::npos)
        lage.kopfEnde = ende;
    const bool folgt = !zu && name == "table" && lage.offen == 0 && lage.tabelleZu;
    lage.tabelleZu = zu && name == "table" && lage.offen == 1;
    lage.blockZu = zu && (name == "table" || name == "ul" || name == "ol") && lage.offen == 1;
    if (name == "style" || name == "link") {
        lage.stil = true;
        lage.stilImText = lage.stilImText || lage.kopfEnde != std::string_view::npos;
    }
    // A style sheet or script is taken whole, its end tag with it; a
    // comment or declaration has no name.
    if (ohneEnde(name) || name == "style" || name == "script" ||
        (marke.size() > 1 && marke[marke.size() - 2] == '/'))
        return false;
    if (zu)
        lage.offen -= lage.offen > 0 ? 1 : 0;
    else
        ++lage.offen;
    return folgt;
}

// Whether the tag marke carries an id or name attribute of value wert.
bool traegtAnker(std::string_view marke, std::string_view wert)
{
    const auto blank = [&](std::size_t i) {
        return i < marke.size() && std::isspace(static_cast<unsigned char>(marke[i]));
    };
    std::size_t i = 0;
    kleinerName(marke, 1, i);
    while (i < marke.size()) {
        while (blank(i) || (i < marke.size() && (marke[i] == '/' || marke[i] == '>')))
            ++i;
        std::size_t nach = i;
        while (nach < marke.size() && !blank(nach) && marke[nach] != '=' && marke[nach] != '>')
            ++nach;
        std::string attr(marke.substr(i, nach - i));
        std::transform(attr.begin(), attr.end(), attr.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        for (i = nach; blank(i);)
            ++i;
        if (i >= marke.size() || marke[i] != '=')
            continue;
        for (++i; blank(i);)
            ++i;
        const char q = i < marke.size() && (marke[i] == '"' || marke[i] == '\'') ? marke[i] : 0;
        std::size_t bis = q ? marke.find(q, i + 1) : i;
        if (!q)
            while (bis < marke.size() && !blank(bis) && marke[bis] != '>')
                ++bis;
        bis = std::min(bis, marke.size());
        if ((attr == "id" || attr == "name") && marke.substr(i + (q ? 1 : 0), bis - i - (q ? 1 : 0)) == wert)
            return true;
        i = bis + (q ? 1 : 0);
    }
    return false;
}

} // namespace
} // namespace hilfeteilen

bool HILFE_HAT_ANKER(std::string_view html, std::string_view name)
{
    bool hat = false;
    hilfeteilen::jedeMarke(html, [&](std::size_t auf, std::size_t ende) {
        const std::string_view marke = html.substr(auf, ende - auf);
        hat =
            marke.substr(0, 2) != "</" && marke.substr(0, 2) != "<!" && hilfeteilen::traegtAnker(marke, name);
        return !hat;
    });
    return hat;
}

std::vector<std::string> HILFE_STUECKE(std::string_view html)
{
    std::vector<std::string> stuecke;
    hilfeteilen::Lage lage;
    std::size_t anfang = 0, vorher = 0;
    hilfeteilen::jedeMarke(html, [&](std::size_t auf, std::size_t ende) {
        if (html.substr(vorher, auf - vorher).find_first_not_of(" \t\r\n") != std::string_view::npos)
            lage.tabelleZu = false;
        if (hilfeteilen::lesen(lage, html.substr(auf, ende - auf), ende) && lage.kopfTraegt() &&
            auf - anfang >= HILFE_STUECK_MIN) {
            stuecke.emplace_back(html.substr(anfang, auf - anfang));
            anfang = auf;
        }
        vorher = ende;
        return true;
    });
    stuecke.emplace_back(html.substr(anfang));
    const std::string kopf(html.substr(0, lage.kopfEnde == std::string_view::npos ? 0 : lage.kopfEnde));
    for (std::size_t i = 1; i < stuecke.size(); ++i)
        stuecke[i].insert(0, kopf);
    return stuecke;
}

std::size_t HILFE_ANFANG(std::string_view stueck)
{
    hilfeteilen::Lage lage;
    std::size_t anfang = stueck.size(), vorher = 0;
    hilfeteilen::jedeMarke(stueck, [&](std::size_t auf, std::size_t ende) {
        if (stueck.substr(vorher, auf - vorher).find_first_not_of(" \t\r\n") != std::string_view::npos)
            lage.blockZu = false;
        if (lage.blockZu && auf >= HILFE_STUECK_MIN && anfang == stueck.size())
            anfang = auf;
        hilfeteilen::lesen(lage, stueck.substr(auf, ende - auf), ende);
        vorher = ende;
        return true;
    });
    return lage.kopfTraegt() ? anfang : stueck.size();
}

std::string HILFE_TEILEN(std::string_view html)
{
    std::string aus;
    aus.reserve(html.size() + html.size() / 64);
    std::vector<hilfeteilen::Offen> offen;
    std::size_t tiefer = 0;
    std::size_t i = 0;
    hilfeteilen::jedeMarke(html, [&](std::size_t auf, std::size_t ende) {
        aus.append(html.substr(i, auf - i));
        const std::string_view marke = html.substr(auf, ende - auf);
        hilfeteilen::folgen(offen, tiefer, marke, aus);
        aus.append(marke);
        i = ende;
        return true;
    });
    aus.append(html.substr(i));
    return aus;
}
