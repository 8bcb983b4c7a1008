// The measuring-system warning of the signal types.
#include "dialogs/Messsystemwarnung.h"

#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Texte.h"

#include <array>
#include <string>

namespace
{

// Decides whether a change of signal type needs a confirmation, and asks for it. The new and the
// previous type are each turned into a measuring-system class through a table. The question
// appears only when the selected slot is on line, the new type has a class and the previous type
// was not of an equivalent one. Its text is joined from a front part, the class name and a back
// part.
constexpr int KEINE = -1;
// Measuring-system class by signal type 0..14.
constexpr std::array<int, 15> klasseVonTyp = {0, 1, 2, 3, KEINE, KEINE, KEINE, KEINE,
                                              KEINE, KEINE, KEINE, 1, 1, 2, 2};
constexpr int GRAY = 1;
constexpr int BINAER = 2;

constexpr Text3 txtVorne = {"Der gewählte ", "The choosen ", "Type de signal sélectionné: "};
constexpr std::array<Text3, 4> txtKlasse = {{
    {"Signaltyp: 'Incremental'", "Signal type: 'Incremental'", "'Incremental'"},
    {"Signaltyp: 'SSI-Gray'", "Signal type: 'SSI-Gray'", "'SSI-Gray'"},
    {"Signaltyp: 'SSI-Binär'", "Signal Type: 'SSI-Binary'", "'SSI-Binaire'"},
    {"Signaltyp: 'Start/Stop'", "Signal Type: 'Start/Stop'", "'Start/Stop'"},
}};
constexpr Text3 txtHinten = {
    " sollte mit dem angeschlossenen\nMesssystem übereinstimmmen. Eine Fehleinstellung könnte\ndas "
    "Messsystem zerstören! Möchten Sie weiterfahren?",
    " should match the connected measuring\nsystem. Misadjustment could damage the measuring "
    "system!\nDo you want to proceed?",
    " doit être adapté au système\nde mesure connecté. Un mauvais ajustement pourrait "
    "endommager\nvotre système de mesure! Voulez-vous continuer?"};

// A type outside the table gets no class, so the table is not read out of range: type 12 gives 1,
// types 7 and -1 both give KEINE.
int klasse(int typ)
{
    return typ >= 0 && typ < static_cast<int>(klasseVonTyp.size()) ? klasseVonTyp[static_cast<std::size_t>(typ)]
                                                                   : KEINE;
}

bool gleichwertig(int a, int b)
{
    // Changing from type 1 to type 13 compares GRAY with BINAER and so needs no question.
    return a == b || (a == GRAY && b == BINAER) || (a == BINAER && b == GRAY);
}

} // namespace

int TYPWARNUNG(int alt, int neu)
{
    // The range tests come first because QM4_nummer then indexes onlineFlag.
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN || onlineFlag[QM4_nummer] == '0')
        return 2;
    const int k = klasse(neu);
    // With alt = -1 nothing counts as equivalent, so the first choice of a type with a class is
    // asked about.
    if (alt >= 0 && alt < static_cast<int>(klasseVonTyp.size()) && gleichwertig(klasse(alt), k))
        return 2;
    // Must come before the text is built: a k of -1 cast to std::size_t would index far beyond
    // txtKlasse.
    if (k < 0)
        return 2;
    const std::string text =
        std::string(TXT(txtVorne)) + TXT(txtKlasse[static_cast<std::size_t>(k)]) + TXT(txtHinten);
    // Only answer 2 of the message box counts as going on; every other result is taken as
    // declined.
    return MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), text, sprache) == 2 ? 1 : 0;
}
