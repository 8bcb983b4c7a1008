// What the recording window shows, apart from the window itself: its
// texts and messages, the channel captions from the catalogue, the cursor
// row for a time, the progress line and the state a window opens in.
#pragma once

#include "parameter/Aufzkatalog.h"
#include "analysis/Aufzpuffer.h"
#include "parameter/Texte.h"

#include <array>
#include <string>

namespace aufzanzeige
{

inline constexpr Text3 txtTitel = {"Signalaufzeichnung", "Signal recording", "Enregistrement du signal"};
inline constexpr Text3 txtAufzSchliessen = {"__Schliessen", "__Close", "__Fermer"};
inline constexpr Text3 txtDrucken = {"__Drucken", "__Print", "__Imprimer"};
inline constexpr Text3 txtAufz = {"Aufzeichnung", "Recording", "Enregistrement"};
inline constexpr Text3 txtStart = {"S__tart", "S__tart", "S__tart"};
inline constexpr Text3 txtStop = {"S__top", "S__top", "S__top"};
inline constexpr Text3 txtNeu = {"__Neu", "__New", "__Nouveau"};
inline constexpr Text3 txtSigZuord = {"Signal__zuordnung...", "Signal __Assignment...", "__Attrib. du signal..."};
inline constexpr Text3 txtAutoSkal = {"A__uto", "A__uto", "A__uto"};
inline constexpr Text3 txtExport = {"__Export...", "__Export...", "__Exporter..."};
inline constexpr Text3 txtSkalierung = {"Skalierung", "Scaling", "Échelle"};
inline constexpr Text3 txtDarst = {"Signaldarstellung", "Signal graph", "Choix du signal"};
inline constexpr Text3 txtZeitS = {"Zeit [s]", "Time [s]", "Temps [s]"};

// Messages 1..7 of the window.
inline constexpr std::array<Text3, 7> aufzMeldungen = {{
    {"Die Signalaufzeichnung wird vom angeschlossenen\nAchsregler nicht unterstützt",
     "The Signal graph recording is not supported\nby the connected axis controller",
     "L'enregistrement du signal n'est pas\nsupporté par le régulateur d'axe connecté"},
    {"Die Signalaufzeichnung ist im Netzbetrieb nicht aktiv",
     "The Signal graph recording is not supported\nduring network service",
     "L'enregistrement du signal n'est pas\nsupporté en service réseau"},
    {"Der angeschlossene Regler besitzt die Version 1.6\nIn dieser Version ist die Signalaufzeichnung nicht aktiv!",
     "The connected axis controller is of version 1.6\nThe Signal graph recording is not supported!",
     "Le régulateur d'axe connecté possède la version 1.6\nL'enregistrement du signal n'est pas supporté!"},
    {"Für die Signalaufzeichnung steht\nzu wenig Speicher zur Verfügung !", "Memory too small for signal recording !",
     "La mémoire disponible à l'enregistrement\ndu signal, est insuffisante !"},
    {"Die Signalaufzeichnung oder die Kommunikation\nist fehlerhaft !",
     "The Signal graph recording or\nthe communication is erroneous !",
     "L'enregistrement du signal ou la communication\nest erroné(e) !"},
    {"Der Achsregler hat die\nAufzeichnung nicht richtig abgeschlossen !",
     "The axis regulator has incorrectly\nterminated the signal recording !",
     "Le régulateur d'axe a terminé l'enregistrement\nincorrectement !"},
    {"Keine Aufzeichnungskanäle gewählt !", "No recording channels selected !", "Pas de canaux selectionnés !"},
}};

// Trace and toggle colours of channels 0..5.
inline constexpr std::array<int, AUFZ_SPALTEN> kanalFarben = {0x0033CC, 0xFF0000, 0x009900,
                                                              0x9900CC, 0xFF33FF, 0xFF9900};

// The captions of a channel: the description with its scale ("Ist(1)
// [0.500000 mm/Div]"), the scale alone, the label of its value display
// ("Ist(1) [mm]") and the unit for the export ("[mm]", empty for a
// digital signal).
struct KanalText {
    std::string beschreibung;
    std::string skala;
    std::string anzeige;
    std::string einheit;
};
KanalText KANAL_TEXT(const AufzKatalog &katalog, int kanal);

// The cursor for a time: kept within 0 .. total - sample time, the row
// nearest to it and that row's time.
struct CursorLage {
    int zeile;
    double zeit;
};
CursorLage CURSOR_LAGE(double zeit, double gesamtZeit, double sTime);

// "412 / 1000 Zeilen empfangen" and the like, with the state.
std::string FORTSCHRITT_TEXT(int zeilen, int modus);
// The note left in the window when the link broke off.
std::string ABBRUCH_TEXT(int zeilen);

// The transfer state a window opens in, from the memory state and the start toggle.
int ANFANGS_MODUS(int status, int startAn);

// 0 when the window may open, else the number of the refusal message
// (1 card too old, 2 network operation, 3 a card of the class without it).
int AUFZ_VERWEIGERUNG(bool online);

} // namespace aufzanzeige
