// The parameter file's layout: version classes, which parameters a class
// holds, the selection of one value line, and the writer's text.
#include "parameter/Pardatei.h"

#include "parameter/Auswahlsicherung.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Zeichensatz.h"
#include "parameter/Netzachsen.h"

#include <algorithm>
#include <cctype>

#include <fmt/core.h>

namespace
{

struct VersionsText {
    const char *text;
    int klasse;
};
// Several spellings share a class, and the rows follow no strict order: "0.3d" is class 1 while
// "0.3" after it is class 0. The class, not the text, decides which lines a file holds.
constexpr std::array<VersionsText, 19> versionsTabelle = {{
    {"0.3a", 0}, {"0.3b", 0}, {"0.3c", 0}, {"0.3d", 1}, {"0.3", 0}, {"0.31", 1}, {"0.4a", 1},
    {"0.4b", 2}, {"0.4c", 3}, {"0.5", 3},  {"1.0", 3},  {"1.1", 4}, {"1.2", 5},  {"1.3", 6},
    {"1.4", 7},  {"1.5", 8},  {"1.6", 9},  {"1.7", 9},  {"1.8", 9},
}};

bool gleichOhneFall(std::string_view a, std::string_view b)
{
    // The size test must come first, because std::equal reads as many characters from b as a has.
    // The casts keep characters above 127 from reaching tolower as negative values, which is
    // undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool zwischen(int p, int von, int bis)
{
    return p >= von && p <= bis;
}

// Present in every class, one line each.
bool immerEinzeln(int p)
{
    return zwischen(p, 31, 39) || zwischen(p, 51, 60) || p == 62 || zwischen(p, 81, 85) || zwischen(p, 91, 97) ||
           zwischen(p, 101, 109) || p == 121 || p == 122 || p == 161;
}

// The default values mean "not held". The selector still points at a real variable then, so a
// caller never receives a null one.
struct Laden {
    bool da = false;
    int *selektor = &regParGruppe;
    int maxElement = 0;
    int mitElement = 0;
};

// Numbers 9, 10 and 11 appear only in the block of axis 0, while 12 appears in both. For class 9
// this gives 9 one line and 10, 11 and 12 two lines each.
Laden ladenUnter19(int p, int achse, int k)
{
    Laden l;
    if (p == 1 || p == 8 || p == 18) {
        l.da = true;
    } else if ((p == 9 || p == 11) && achse == 0 && k >= 8) {
        l.da = true;
        l.maxElement = p == 11 ? 1 : 0;
        l.selektor = p == 11 ? &b_busWahl : &regParGruppe;
    } else if (p == 10 && achse == 0 && k >= 2) {
        l = {true, &b_busWahl, k >= 8 ? 1 : 0, 0};
    } else if (p == 12 && k >= 8) {
        l = {true, &b_busWahl, 1, 0};
    }
    return l;
}

Laden laden(int p, int achse, int k)
{
    if (p < 19) {
        return ladenUnter19(p, achse, k);
    }
    const bool achse0 = achse == 0;
    if (p == 19) {
        // Elements 0 to 4, so five lines.
        return {achse0, &regParGruppe, 4, 1};
    }
    if (immerEinzeln(p) || (zwischen(p, 40, 43) && k >= 8) || ((p == 68 || p == 69 || p == 111) && k >= 1) ||
        ((p == 98 || p == 99) && k >= 9) || (zwischen(p, 176, 179) && achse0 && k >= 2)) {
        return {true, &regParGruppe, 0, 0};
    }
    if (zwischen(p, 63, 66) || (p == 67 && k >= 7)) {
        return {true, &drIstGruppe, k >= 7 ? 1 : 0, 0};
    }
    if (zwischen(p, 72, 76) || (zwischen(p, 77, 78) && k >= 4)) {
        return {true, &regParGruppe, k >= 4 ? 1 : 0, 0};
    }
    if (p == 131 || p == 151) {
        // From class 6 the digital image is one text line. Older files spread it over one line per
        // element: 18 lines for 131 and 6 for 151.
        return {achse0, &regParGruppe, k >= 6 ? 0 : (p == 131 ? 17 : 5), 0};
    }
    if (zwischen(p, 173, 175) && achse0 && k >= 2) {
        return {true, &sigAufzKanal, 5, 0};
    }
    if (zwischen(p, 202, 209) && k >= 5) {
        return {true, &drRegParGruppe, 1, 0};
    }
    return {};
}

// Texts of the file: Windows-1252 and one line each.
std::string dateiText(std::string_view utf8)
{
    std::string t = UTF8_ZU_WINDOWS(utf8);
    // Values are found by line position alone, so a line break inside a text would shift
    // everything after it.
    std::replace_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return t;
}

void zeile(std::string &out, std::string_view text)
{
    out += text;
    out += "\r\n";
}

// One value line in the form of its type.
void wertZeile(std::string &out, int parNr, int element)
{
    int typ = -1;
    const void *adr = PARDATEI_WERT(&typ, parNr, element);
    if (adr == nullptr) {
        // A value without an address still takes its line, so that the following values keep their
        // positions.
        zeile(out, "");
        return;
    }
    switch (typ) {
    case TYP_ZEICHEN: {
        const char c = *static_cast<const char *>(adr);
        // A NUL character becomes an empty line, not a zero byte in the file.
        zeile(out, c ? std::string_view(&c, 1) : std::string_view());
        break;
    }
    case TYP_INT:
        zeile(out, fmt::format("{}", *static_cast<const int *>(adr)));
        break;
    case TYP_DOUBLE:
        zeile(out, fmt::format("{:.6f}", *static_cast<const double *>(adr)));
        break;
    default:
        // The address is read as plain characters here. Parameter 1, whose address is a
        // std::string, must therefore not be passed in.
        zeile(out, dateiText(textLesen(static_cast<const char *>(adr), 32)));
        break;
    }
}

// Writes the axis name and then the values in dictionary order. At class 9 axis 0 has 34 lines
// more than axis 1: 1 for 9, 2 each for 10 and 11, 5 for 19, 1 each for 131 and 151, 18 for
// 173-175 and 4 for 176-179.
void blockSchreiben(std::string &out, int slot, int a)
{
    const int n = NR_NETZ_ACHSE(slot, a, 0);
    AuswahlSicherung auswahl;
    // The dictionary finds values through these globals, so both must be set before the first
    // value is written. With n at -1, values kept by network axis have no address and give empty
    // lines.
    nrAktiveAchse = a;
    nrAktA = n;
    zeile(out, n >= 0 && n < ANZ_NETZACHSEN ? dateiText(achsname[n].sv()) : std::string());
    const int nach18 = PAR_INDEX(18) + 1;
    for (int p : {9, 10, 11, 12, 18}) {
        int maxElement = 0;
        if (SELECT_PAR_LADEN(p, a, EIGENE_DATEI_KLASSE, nullptr, &maxElement, nullptr)) {
            for (int e = 0; e <= maxElement; ++e) {
                wertZeile(out, p, e);
            }
        }
    }
    // The order of parNummern is the line order, and the loop ends at the first number above 209.
    // It must not run while the table is reordered for an old file.
    for (int i = nach18; i < ANZ_PARAMETER && parNummern[i] <= 209; ++i) {
        int maxElement = 0;
        if (SELECT_PAR_LADEN(parNummern[i], a, EIGENE_DATEI_KLASSE, nullptr, &maxElement, nullptr)) {
            for (int e = 0; e <= maxElement; ++e) {
                wertZeile(out, parNummern[i], e);
            }
        }
    }
}

void profileSchreiben(std::string &out)
{
    for (int p = 0; p < ANZ_PROFILE; ++p) {
        zeile(out, fmt::format("{}", profilAchse[p]));
        int anzahl = 0;
        // The count bounds the walk even if the list has no end record.
        for (const Sequenz *s = profilListe[p]; s != nullptr && !SEQUENZ_ENDE(s) && anzahl <= MAX_SEQUENZEN;
             s = s->naechste, ++anzahl) {
            for (double v : {s->sollPos, s->geschw, s->beschl, s->verz, s->stopZeit}) {
                zeile(out, fmt::format("{:.6f}", v));
            }
            zeile(out, fmt::format("{}", s->seqAusg));
        }
        // The number of records varies, so the mark ends the block; an empty profile is just its
        // axis and "E".
        zeile(out, "E");
    }
}

} // namespace

int PAR_DATEI_VERSION_NUMMER(std::string_view text)
{
    for (const auto &v : versionsTabelle) {
        if (gleichOhneFall(text, v.text)) {
            return v.klasse;
        }
    }
    return -1;
}

bool PRODUKT_ZEILE_GUELTIG(std::string_view zeile)
{
    return gleichOhneFall(zeile, PRODUKT_ZEILE) || gleichOhneFall(zeile, PRODUKT_ZEILE_ALT);
}

// An unknown version class of -1 is not rejected but selects like class 0. Check the result before
// using *maxElement, which is 0 both for a single line and for a parameter not held.
int SELECT_PAR_LADEN(int parNr, int achse, int versionsKlasse, int **selektor, int *maxElement, int *mitElement)
{
    Laden l;
    if (PAR_EINTRAG(parNr) != nullptr && parNr <= 209 && (achse == 0 || achse == 1)) {
        l = laden(parNr, achse, versionsKlasse);
    }
    if (selektor) {
        *selektor = l.selektor;
    }
    if (maxElement) {
        *maxElement = l.maxElement;
    }
    if (mitElement) {
        *mitElement = l.mitElement;
    }
    return l.da ? 1 : 0;
}

int LADEWERT_VERSIONEN(int versionsKlasse, std::array<std::int16_t, 139> &reihenfolge)
{
    if (versionsKlasse >= 7) {
        return 0;
    }
    auto i60 = std::find(reihenfolge.begin(), reihenfolge.end(), 60);
    auto i93 = std::find(reihenfolge.begin(), reihenfolge.end(), 93);
    if (i60 == reihenfolge.end() || i93 == reihenfolge.end()) {
        return 1;
    }
    if (i60 < i93) {
        // Moves 60 directly behind 93 and closes the gap: 60, 81, 93, 94 becomes 81, 93, 60, 94. A
        // second call changes nothing, since 60 then stands behind 93.
        std::rotate(i60, i60 + 1, i93 + 1);
    }
    return 0;
}

const void *PARDATEI_WERT(int *typ, int parNr, int element)
{
    const ParEintrag *e = PAR_EINTRAG(parNr);
    if (e == nullptr) {
        return nullptr;
    }
    SatzwahlSicherung saetze;
    const int kanal = sigAufzKanal;
    // The trigger level's place does not depend on the trigger channel.
    if (trigKanal < 0 || trigKanal >= ANZ_AUFZ_KANAELE) {
        // SELECT_PAR_INFO returns null when a scale factor cannot be determined, so a bad channel
        // would otherwise hide the value.
        trigKanal = 0;
    }
    int elementArgument = 0;
    // The element goes into whichever selector the parameter's outer or inner index uses; slot and
    // axis stay as selected. An image keeps argument 0 and yields its start.
    for (ParIndex art : {e->aussen, e->innen}) {
        switch (art) {
        case ParIndex::Bus: b_busWahl = element; break;
        case ParIndex::DrIst: drIstGruppe = element; break;
        case ParIndex::RegPar: regParGruppe = element; break;
        case ParIndex::DrRegPar: drRegParGruppe = element; break;
        case ParIndex::Kanal: sigAufzKanal = element; break;
        case ParIndex::Element: elementArgument = element; break;
        default: break;
        }
    }
    // The address points into the value variable itself, so it stays correct after the selectors
    // are put back.
    const void *adr = SELECT_PAR_INFO(typ, nullptr, nullptr, parNr, elementArgument);
    sigAufzKanal = kanal;
    return adr;
}

std::string PARDATEI_TEXT()
{
    const int slot = QM4_nummer;
    std::string out;
    out.reserve(8192);
    // An invalid slot gives an empty string, before any per-slot array is indexed.
    if (slot < 0 || slot >= ANZ_KARTEN) {
        return out;
    }
    zeile(out, PRODUKT_ZEILE);
    zeile(out, DATEI_VERSION);
    zeile(out, dateiText(dateidatum[slot].sv()));
    zeile(out, dateiText(dateizeit[slot].sv()));
    zeile(out, dateiText(dateiname));
    zeile(out, dateiText(kartentyp[slot].sv()));
    zeile(out, dateiText(hwKonfig[slot].sv()));
    zeile(out, dateiText(netzKonfig.sv()));
    zeile(out, dateiText(bearbeiter.sv()));
    for (const auto &b : Bemerkungen) {
        zeile(out, dateiText(b.sv()));
    }
    blockSchreiben(out, slot, 0);
    blockSchreiben(out, slot, 1);
    profileSchreiben(out);
    return out;
}
