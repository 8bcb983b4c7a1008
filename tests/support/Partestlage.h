// Whole parameter sets for the tests of the validation family: slot 0
// reset and filled with its defaults for a chosen card, and the check of
// the messages a test shows, in each of the three languages. The
// validation is the model's, so its messages are taken down without
// windows (Meldungsmitschrift).
#pragma once

#include "parameter/Texte.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// The card in slot 0: card-type digit, version class, hardware
// configuration and controlled axes (2 also sets the axis mask 3).
struct Karte {
    char typ;
    char klasse;
    const char *hw;
    int achsen;
    Karte(char typ_ = '2', char klasse_ = ';', const char *hw_ = "010100111A20XXXX", int achsen_ = 1)
        : typ(typ_), klasse(klasse_), hw(hw_), achsen(achsen_)
    {
    }
};

// A two-axis card.
inline const Karte ZWEI_ACHSEN{'2', ';', "010100111A20XXXX", 2};
// Values no entry field holds.
inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double INF = std::numeric_limits<double>::infinity();

// Single-card operation on slot 0 with the defaults of every parameter for
// the card, current axis 0, language German, no card on line.
void SATZ_AUS_VORGABEN(const Karte &karte = {});

// A text in the three languages, as the tests expect it.
using Text3s = std::array<std::string, 3>;
Text3s S3(const Text3 &t);
// The default axis titles of the axes on the card.
Text3s ACHSE(int achseAufKarte);
inline const Text3s TITEL_MELDUNG = S3(txtMeldungsTitel);
// Messages of the validation that more than one file expects.
inline const Text3s LASTDRUCK = {
    "Die Lastdruckbegrenzung wird von der\naktuellen QM4/QM5 Version nicht unterstützt !",
    "The load charge limitation is not supported\nby the actual QM4/QM5 Version !",
    "La limitation de pression de charge n'est pas\nsupportée par la version actuelle QM4/QM5 !"};
inline const Text3s SOLL_EINGANG = {"Der Soll-Signaltyp stimmt nicht mit\ndem benutzten Eingang überein!",
                                    "The preset signaltype doesn't\nmatch the entry in use!",
                                    "Le type du signal de consigne\nne convient pas à l'entrée utilisée!"};

// The result of Cancel in an OK/Cancel message (OK gives ANTWORT_OK).
inline constexpr int ANTWORT_ABBRECHEN = 0;

// One message a call is expected to show, and the answer it gets (the
// result of MELDUNGS_FENSTER).
struct Erwartung {
    Text3s titel;
    Text3s text;
    int icon;
    int kind;
    int antwort;
    // By default a warning in an OK message, answered with its OK.
    Erwartung(Text3s titel_, Text3s text_, int icon_ = 4, int kind_ = 0, int antwort_ = ANTWORT_OK)
        : titel(std::move(titel_)), text(std::move(text_)), icon(icon_), kind(kind_),
          antwort(std::move(antwort_))
    {
    }
};

// One case of a table: the card, the change to the defaults, the call and
// its code, the check of the correction and the messages in order.
struct Fall {
    std::string name;
    Karte karte;
    std::function<void()> aendern;
    int code;
    std::function<void()> pruefen;
    std::vector<Erwartung> meldungen;
    Fall(std::string name_, Karte karte_ = {}, std::function<void()> aendern_ = {}, int code_ = 0,
         std::function<void()> pruefen_ = {}, std::vector<Erwartung> meldungen_ = {})
        : name(std::move(name_)), karte(karte_), aendern(std::move(aendern_)), code(code_),
          pruefen(std::move(pruefen_)), meldungen(std::move(meldungen_))
    {
    }
};

// Runs the case once per language on a fresh set: the code, the
// correction and every message (title, text, symbol, kind) of that language.
void FALL_PRUEFEN(const Fall &fall, const std::function<int()> &aufruf);

// The messages and status notes shown so far.
const std::vector<GezeigteMeldung> &MELDUNGEN();
// Forgets them (and any answers not yet given).
void MELDUNGEN_LEEREN();

// A test of the validation: its messages are taken down while it runs.
class Partestlage : public ::testing::Test
{
  protected:
    Meldungsmitschrift mitschrift_;
};
