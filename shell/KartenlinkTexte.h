// The messages and progress labels of the card link, in the three
// languages, with the kind and icon each is shown with.
#pragma once

#include "communication/Messwerte.h"
#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"

#include <array>

// Holds the card link's wording as constant data, apart from the code that decides when to speak.
// Each message is a table row joining its window kind, icon, title and text in three languages.
// LINK_MELDUNG takes an enumerator, uses its value as the row index and hands the row to
// MELDUNGS_FENSTER, whose result goes back to the caller. The compile-time check at the end keeps
// enumeration and table in the same order.
inline constexpr Text3 txtWarnungTitel = {"Warnung", "Warning", "Attention"};

inline constexpr Text3 txtInitialisierung = {"Initialisierung", "Initialize", "Initialisation"};
// Window title of SKALIERUNG_LESEN, so it appears both when a card is read and before one is
// programmed.
inline constexpr Text3 txtKonfigurationLesen = {"Lesen der Achsreglerkonfiguration",
                                                "Reading axis controller configuration",
                                                "Lecture de la configuration du régulateur"};

// The values count from 0 and are row numbers: Wiederholen is 3 and picks the fourth row. A new
// message needs its row at the same position and a larger array size.
enum class LinkMeldung : int {
    KeineModemVerbindung,
    KeinNetzbetrieb,
    VerbindungAbgebrochen,
    Wiederholen,
    KeineKommunikation,
    NeuProgrammieren,
    SkalierungUngueltig,
};

struct LinkMeldungEintrag {
    // Repeats the row's own index for the compile-time check; the lookup does not read it.
    LinkMeldung meldung;
    int art;  // kind of the message window
    int icon; // its icon
    // A pointer, so rows can share one title; it must refer to an object of static storage for the
    // table to stay constexpr.
    const Text3 *titel;
    Text3 text;
};

inline constexpr std::array<LinkMeldungEintrag, 7> linkMeldungen = {{
    {LinkMeldung::KeineModemVerbindung,
     0,
     4,
     &txtWarnungTitel,
     {"Es ist keine Verbindung mit dem Achsregler möglich!",
      "No communication possible with the axis controller!",
      "Il n'est pas possible de faire une liaison\navec le régulateur d'axe"}},
    {LinkMeldung::KeinNetzbetrieb,
     0,
     0,
     &txtMeldungsTitel,
     {"Es ist kein On-Line Netzbetrieb möglich !\nFür mehr Information wählen Sie das\nMenü "
      "'Konfiguration_Netz'.",
      "No on line network service possible !\nMore details in menu 'Configuration_Menu'",
      "Pas de service réseau on-line possible !\nPour plus d'informations voir le "
      "menu\n'Configuration_Réseau'."}},
    {LinkMeldung::VerbindungAbgebrochen, 0, 0, &txtMeldungsTitel, txtVerbindungAbgebrochen},
    {LinkMeldung::Wiederholen,
     2,
     3,
     &txtMeldungsTitel,
     {"Uebertragungsfehler!\nSoll der Vorgang wiederholt werden?",
      "Communication error!\nDo you want to repeat the process?",
      "Erreur de transmission!\nRépéter le processus?"}},
    {LinkMeldung::KeineKommunikation,
     0,
     0,
     &txtMeldungsTitel,
     {"Es ist keine Kommunikation\nmit dem Achsregler möglich!",
      "The communication to\nthe axis controller is not possible!",
      "Pas de communication possible\navec la carte régulateur!"}},
    {LinkMeldung::NeuProgrammieren,
     0,
     3,
     &txtMeldungsTitel,
     {"Bitte programmieren Sie den Achsregler neu (Datei OnLine)",
      "Please reprogram the axis controller (File On Line)",
      "Veuillez programmer le régulateur de nouveau (Fichier On Line)"}},
    {LinkMeldung::SkalierungUngueltig,
     0,
     5,
     &txtMeldungsTitel,
     {"Die Skalierungskonstanten der Achsreglerkarte\nsind ungültig. Eine Kommunikation mit "
      "dem\nAchsregler ist nicht möglich !",
      "The axis controller scaling factors\nare invalid. Communication impossible !",
      "Les facteurs d'échelle du régulateur d'axe\nsont invalables. La communication avec le "
      "\nrégulateur n'est pas possible !"}},
}};

// Shows the message in the current language; the window's result.
inline int LINK_MELDUNG(LinkMeldung m)
{
    const LinkMeldungEintrag &e = linkMeldungen[static_cast<std::size_t>(m)];
    // The result matters for Wiederholen: verbindungFehlgeschlagen tries the connection again on 2
    // and gives up on any other value.
    return MELDUNGS_FENSTER(e.art, e.icon, 1, TXT(*e.titel), TXT(e.text), sprache);
}

static_assert(
    [] {
        // With rows 3 and 4 swapped, i = 3 would meet KeineKommunikation, which is 4, and the
        // build stops.
        for (std::size_t i = 0; i < linkMeldungen.size(); ++i)
            if (static_cast<std::size_t>(linkMeldungen[i].meldung) != i)
                return false;
        return true;
    }(),
    "the table is indexed by LinkMeldung");
