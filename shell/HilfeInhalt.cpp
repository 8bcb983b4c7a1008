// The topics and keywords of a help document, read by a scanner of its
// own: the document is outside input, so no part of it may throw, recurse
// or make the reader go over the text again and again.
#include "shell/Hilfe.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace hilfeinhalt
{
namespace
{

std::string klein(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The text without its markup: every "<...>" dropped, a "<" never closed kept.
std::string ohneMarken(std::string_view s)
{
    std::string text;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t auf = s.find('<', i);
        text += s.substr(i, auf == std::string_view::npos ? std::string_view::npos : auf - i);
        if (auf == std::string_view::npos)
            break;
        const std::size_t zu = s.find('>', auf);
        if (zu == std::string_view::npos) {
            text += s.substr(auf);
            break;
        }
        i = zu + 1;
    }
    return text;
}

bool leer(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view ohneRand(std::string_view s)
{
    while (!s.empty() && leer(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && leer(s.back()))
        s.remove_suffix(1);
    return s;
}

// The keywords of "<!-- index: a; b -->" right after a heading (only
// blanks between), or nothing; the comment holds no ">".
std::string_view stichwortListe(std::string_view rest)
{
    const std::size_t zu = rest.find('>');
    rest = ohneRand(rest.substr(0, zu == std::string_view::npos ? 0 : zu + 1));
    constexpr std::string_view AUF = "<!--";
    if (rest.substr(0, AUF.size()) != AUF || rest.size() < AUF.size() + 3 || !rest.ends_with("-->"))
        return {};
    std::string_view innen = ohneRand(rest.substr(AUF.size(), rest.size() - AUF.size() - 3));
    constexpr std::string_view INDEX = "index:";
    return innen.substr(0, INDEX.size()) == INDEX ? innen.substr(INDEX.size()) : std::string_view{};
}

// Results of kopfLesen.
constexpr int KOPF_GUT = 1;
constexpr int KOPF_AUSLASSEN = 0; // no digits and quote, or a number that does not fit
constexpr int KOPF_ENDE = -1;     // no tag is ever closed after it

// The heading '<h2 id="tN" ...>' whose digits begin at anfang in html: its
// number and the end of its opening tag.
int kopfLesen(std::string_view html, std::size_t anfang, int &nr, std::size_t &ende)
{
    const char *ziffern = html.data() + anfang;
    const char *schluss = html.data() + html.size();
    if (ziffern == schluss || *ziffern < '0' || *ziffern > '9')
        return KOPF_AUSLASSEN;
    const auto [p, fehler] = std::from_chars(ziffern, schluss, nr);
    if (fehler != std::errc{} || p == schluss || *p != '"')
        return KOPF_AUSLASSEN;
    ende = html.find('>', static_cast<std::size_t>(p - html.data()));
    return ende == std::string_view::npos ? KOPF_ENDE : KOPF_GUT;
}

void stichwoerterLesen(std::string_view liste, int nr, std::vector<HilfeStichwort> &woerter)
{
    while (!liste.empty()) {
        const std::size_t semi = liste.find(';');
        const std::string_view wort = ohneRand(liste.substr(0, semi));
        if (!wort.empty())
            woerter.push_back({std::string(wort), nr});
        liste = semi == std::string_view::npos ? std::string_view{} : liste.substr(semi + 1);
    }
}

// Whether text at i begins with wort, letter case ignored.
bool beginntMit(std::string_view text, std::size_t i, std::string_view wort)
{
    if (text.size() - i < wort.size())
        return false;
    for (std::size_t k = 0; k < wort.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[i + k])) != wort[k])
            return false;
    return true;
}

// The end of the element whose text is no markup (style, script) that
// begins at i, or i when none begins there.
std::size_t rohesEnde(std::string_view html, std::size_t i)
{
    for (const std::string_view name : {std::string_view("style"), std::string_view("script")}) {
        if (!beginntMit(html, i + 1, name))
            continue;
        for (std::size_t k = i + 1; k < html.size(); ++k)
            if (html[k] == '<' && k + 1 < html.size() && html[k + 1] == '/' && beginntMit(html, k + 2, name))
                return k;
        return html.size();
    }
    return i;
}

// Whether the tag of this name is a list, quotation, table or division:
// each is a frame or list of its own in the document.
bool rahmenMarke(std::string_view name)
{
    for (const std::string_view r : {"ul", "ol", "dl", "blockquote", "table", "div"})
        if (name.size() == r.size() && beginntMit(name, 0, r))
            return true;
    return false;
}

// The formats the markup that begins with the "<" at i makes, and where
// it ends (npos: never).
std::size_t formateDerMarke(std::string_view html, std::size_t i, std::size_t &ende)
{
    if (html.substr(i, 4) == "<!--") {
        ende = html.find("-->", i + 4);
        return 0;
    }
    std::size_t k = i + 1;
    while (k < html.size() && std::isalnum(static_cast<unsigned char>(html[k])))
        ++k;
    const std::string_view name = html.substr(i + 1, k - i - 1);
    ende = html.find('>', k);
    if (name.empty() || ende == std::string_view::npos)
        return 0;
    std::string_view attribute = html.substr(k, ende - k);
    if (attribute.ends_with('/'))
        attribute.remove_suffix(1);
    std::size_t n = rahmenMarke(name) || !ohneRand(attribute).empty() ? 1 : 0;
    const std::size_t roh = rohesEnde(html, i);
    if (roh != i) {
        // A style sheet's rules; a script's text is no markup. (An end tag
        // can stand inside the opening tag of a damaged document.)
        if (beginntMit(html, i + 1, "style") && roh > ende)
            n += static_cast<std::size_t>(std::count(html.begin() + static_cast<std::ptrdiff_t>(ende),
                                                     html.begin() + static_cast<std::ptrdiff_t>(roh), '{'));
        ende = roh == html.size() ? std::string_view::npos : roh;
    }
    return n;
}

constexpr std::size_t LAUF_MAX = 64;     // characters of text without a break chance
constexpr std::size_t ENTITAET_MAX = 32; // "&...;" kept whole up to this length

} // namespace
} // namespace hilfeinhalt

// One pass over the text, each character looked at a bounded number of
// times, in constant stack: a damaged document costs no more than a good
// one of its size, and what cannot be read of it is skipped.
HilfeInhalt HILFE_INHALT(std::string_view html)
{
    HilfeInhalt inhalt;
    constexpr std::string_view KOPF = "<h2 id=\"t";
    constexpr std::string_view ZU = "</h2>";
    for (std::size_t pos = html.find(KOPF); pos != std::string_view::npos; pos = html.find(KOPF, pos)) {
        int nr = 0;
        std::size_t tagEnde = 0;
        const int kopf = hilfeinhalt::kopfLesen(html, pos + KOPF.size(), nr, tagEnde);
        if (kopf == hilfeinhalt::KOPF_ENDE)
            break;
        if (kopf == hilfeinhalt::KOPF_AUSLASSEN) {
            pos += KOPF.size();
            continue;
        }
        const std::size_t titel = tagEnde + 1;
        const std::size_t zu = html.find(ZU, titel);
        if (zu == std::string_view::npos)
            break; // never closed: nothing after it can be a heading of its own
        inhalt.themen.push_back({nr, hilfeinhalt::ohneMarken(html.substr(titel, zu - titel))});
        pos = zu + ZU.size();
        hilfeinhalt::stichwoerterLesen(hilfeinhalt::stichwortListe(html.substr(pos)), nr, inhalt.stichwoerter);
    }
    std::stable_sort(inhalt.stichwoerter.begin(), inhalt.stichwoerter.end(),
                     [](const auto &a, const auto &b) { return hilfeinhalt::klein(a.wort) < hilfeinhalt::klein(b.wort); });
    return inhalt;
}

std::string HILFE_UMBRUCHSTELLEN(std::string_view html)
{
    std::string aus;
    aus.reserve(html.size() + html.size() / hilfeinhalt::LAUF_MAX * HILFE_NULLBREIT.size());
    std::size_t lauf = 0, entitaet = 0;
    bool marke = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (marke) {
            marke = c != '>';
        } else if (c == '<') {
            const std::size_t roh = hilfeinhalt::rohesEnde(html, i);
            aus.append(html.substr(i, roh - i));
            i = roh;
            // A word goes on across markup: the run is not ended here.
            marke = true;
            entitaet = 0;
        } else if (hilfeinhalt::leer(c)) {
            lauf = entitaet = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // A break goes before a character, never into one or an entity.
            if (entitaet == 0 && ++lauf > hilfeinhalt::LAUF_MAX) {
                aus.append(HILFE_NULLBREIT);
                lauf = 1;
            }
            if (c == '&')
                entitaet = 1;
            else if (entitaet > 0 && (c == ';' || ++entitaet > hilfeinhalt::ENTITAET_MAX))
                entitaet = 0;
        }
        if (i < html.size())
            aus += html[i];
    }
    return aus;
}

std::size_t HILFE_FORMATGRENZE(std::string_view html)
{
    std::size_t formate = 0;
    for (std::size_t i = html.find('<'); i != std::string_view::npos;) {
        std::size_t ende = 0;
        formate += hilfeinhalt::formateDerMarke(html, i, ende);
        if (formate > HILFE_MAX_FORMATE)
            return i;
        if (ende == std::string_view::npos)
            break;
        i = html.find('<', std::max(ende, i + 1));
    }
    return html.size();
}
