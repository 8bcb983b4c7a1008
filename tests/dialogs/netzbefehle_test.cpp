// Every dialog with an axis ring that edits a card in a network, a value
// edited on each of two cards of different types (of one type where only
// one type has the value) in one opening, the node first and the master
// first: each value goes to its own card, OK makes every card that got a
// write store it and marks its set changed, and Cancel makes each of them
// reload what it held, the set back as well.
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "dialogs/Konfig.h"
#include "dialogs/Paramet.h"
#include "dialogs/Signale.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/UiProbe.h"
#include "shell/Kartenlink.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Netzstrecke.h"
#include "tests/support/Schreibrahmen.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace uitest;

namespace netzbefehle_test
{

constexpr int MASTER = 0, KNOTEN = 2;
constexpr int NAMEN_LESEN = 0xB9, C_LESEN = 0xD2, K_LESEN = 0xD9, M_LESEN = 0xDB;

int achseVon(int slot) { return NR_NETZ_ACHSE(slot, 0, 0); }

// The ring (or list) `name` set to its item of value `wert` by the user.
Answer ringAuf(std::string name, int wert)
{
    return Do([name, wert](int p) {
        int i = -1;
        ASSERT_GE(GetIndexFromValue(p, Ctrl(p, name), &i, wert), 0) << name;
        EXPECT_EQ(UserSetIndex(p, Ctrl(p, name), i), 1);
    });
}

// The ring (or list) `name` set to the first axis of `slot`.
Answer achsAuf(std::string name, int slot)
{
    return ringAuf(std::move(name), achseVon(slot));
}

// One dialog: the edit of the current card's first axis, the write that
// carries it, where the card answers it and the value in the PC's set.
struct Fall {
    const char *name;
    void (*dialog)();
    const char *ring; // nullptr: the edit picks its axis itself
    std::function<std::vector<Answer>(int slot)> bearbeiten;
    std::vector<Answer> nachOk; // questions OK asks
    int schreiben, lesen, code;
    std::string vorher, nachher; // on the card, as the wire carries it
    std::function<void(int slot, bool neu)> pcSetzen;
    std::function<std::string(int slot)> pcWert;
    std::string pcVorher, pcNachher;
    // The cards of the network, of two types where the dialog serves two.
    const char *masterTyp = "QM4KK", *knotenTyp = "QM4KG";
    int satz = 0; // the set of the value on the card
};

std::string bildEin(int slot, char erstes)
{
    std::string s(std::size_t(anzDigEin[std::size_t(slot)]), '2');
    s[0] = erstes;
    return s;
}

// clang-format off
const std::vector<Fall> &faelle()
{
    static const std::vector<Fall> f = {
        {"valve type", VENTILTYP, "ACHSE", [](int) { return std::vector<Answer>{PickIndex("VENTYP", 1)}; }, {},
         0xC2, C_LESEN, ' ', "0", "1",
         [](int s, bool neu) { ventiltyp[std::size_t(achseVon(s))] = neu ? '1' : '0'; },
         [](int s) { return std::string(1, ventiltyp[std::size_t(achseVon(s))]); }, "0", "1"},
        {"axis names", ACHSWAHL, nullptr,
         [](int s) {
             return std::vector<Answer>{achsAuf("ACHSLISTE", s), TypeInto("ACHSBEZ", "Neu"), Press("NEUACHSBEZ")};
         },
         {}, 0xBA, NAMEN_LESEN, '#', "Alt", "Neu",
         [](int s, bool neu) { achsname[std::size_t(achseVon(s))] = neu ? "Neu" : "Alt"; },
         [](int s) { return std::string(achsname[std::size_t(achseVon(s))].sv()); }, "Alt", "Neu"},
        {"digital inputs", DIGITALEIN, "ACHSE", [](int) { return std::vector<Answer>{PickIndex("DE_0", 1)}; },
         {FRAGE_OK}, 0xC9, K_LESEN, 0x20, bildEin(0, '2').substr(0, 18), bildEin(0, '1').substr(0, 18),
         [](int s, bool neu) { digEin[std::size_t(s)] = bildEin(s, neu ? '1' : '2'); },
         [](int s) { return std::string(digEin[std::size_t(s)].sv().substr(0, 18)); },
         bildEin(0, '2').substr(0, 18), bildEin(0, '1').substr(0, 18)},
        {"joystick (the editing frame)", JOYST_PAR, "ACHSE",
         [](int) { return std::vector<Answer>{TypeInto("OFFSET", "12.5"), PressKey("Tab"), ruhen(), ruhen()}; },
         {}, 0xC2, C_LESEN, 0x29, "0", "125",
         [](int s, bool neu) { joystOff[std::size_t(achseVon(s))] = neu ? 125 : 0; },
         [](int s) { return std::to_string(joystOff[std::size_t(achseVon(s))]); }, "0", "125"},
        {"drive, general (the editing frame, an OK of its own)", ANTRIEB_ALLG, "ACHSE",
         [](int) { return std::vector<Answer>{PickIndex("REFART", 2)}; }, {}, 0xC6, 0xD6, 0x23, "0", "2",
         [](int s, bool neu) {
             refArt[std::size_t(achseVon(s))] = neu ? 2 : 0;
             istSigTyp[std::size_t(achseVon(s))] = 0; // an incremental actual value has a reference run
         },
         [](int s) { return std::to_string(refArt[std::size_t(achseVon(s))]); }, "0", "2"},
        {"command/actual signals (the unit mm to deg)", SOLLISTKONF, "ACHSE",
         [](int) { return std::vector<Answer>{ringAuf("EWEGGR", 2), ruhen(), ruhen()}; }, {}, 0xC3, 0xD3, 0x20,
         "1", "2",
         [](int s, bool neu) { wegEinheit[std::size_t(achseVon(s))] = neu ? 2 : 1; },
         [](int s) { return std::to_string(wegEinheit[std::size_t(achseVon(s))]); }, "1", "2"},
        {"drive limits", ANTRIEB_BEGRENZ, "ACHSE",
         [](int) { return std::vector<Answer>{TypeInto("HEILV", "12"), PressKey("Tab"), ruhen(), ruhen()}; }, {},
         0xC7, 0xD7, 0x20, "1", "1.2", [](int s, bool neu) { heilv[std::size_t(achseVon(s))] = neu ? 12 : 10; },
         [](int s) { return fmt::format("{:g}", heilv[std::size_t(achseVon(s))]); }, "10", "12"},
        {"control parameters", REGPAR, "ACHSE",
         [](int) { return std::vector<Answer>{TypeInto("P_ANT", "2.5"), PressKey("Tab"), ruhen(), ruhen()}; }, {},
         0xC4, 0xD4, 0x22, "4", "20",
         [](int s, bool neu) { pAnteil[std::size_t(achseVon(s))][1] = neu ? 2.5 : 0.5; },
         [](int s) { return fmt::format("{:g}", pAnteil[std::size_t(achseVon(s))][1]); }, "0.5", "2.5", "QM4KK",
         "QM4KG", 1},
        {"compliance control (one card type has it)", COMPPAR, "ACHSE",
         [](int) { return std::vector<Answer>{TypeInto("CC_GAIN", "12"), PressKey("Tab"), ruhen(), ruhen()}; }, {},
         0xC4, 0xD4, 0x27, "0", "96",
         [](int s, bool neu) { ccGain[std::size_t(achseVon(s))][1] = neu ? 12 : 0; },
         [](int s) { return fmt::format("{:g}", ccGain[std::size_t(achseVon(s))][1]); }, "0", "12", "QM4RR",
         "QM4RR", 1},
        {"pressure controller", DR_REGPAR, "ACHSE",
         [](int) { return std::vector<Answer>{TypeInto("DR_REG_BER", "12"), PressKey("Tab"), ruhen(), ruhen()}; },
         {}, 0xCF, 0xDF, 0x21, "0", "12",
         [](int s, bool neu) {
             const auto a = std::size_t(achseVon(s));
             drRegBereich[a][1] = neu ? 12 : 0;
             istAufl[a] = lastDrAufl[a][0] = 1; // the range's scale on either type
         },
         [](int s) { return fmt::format("{:g}", drRegBereich[std::size_t(achseVon(s))][1]); }, "0", "12", "QM4KK",
         "QM4KL", 1},
        {"controller type (one card type has the function)", REGLERTYP, "ACHSE",
         [](int) { return std::vector<Answer>{Press("ZUSATZF_0"), ruhen()}; }, {}, 0xC0, 0xD0, '!', "0", "1",
         [](int s, bool neu) { regzufkt[std::size_t(s)][0] = neu ? '1' : '0'; },
         [](int s) { return std::string(1, regzufkt[std::size_t(s)][0]); }, "0", "1", "QM4KG", "QM4KG"},
        {"valve parameters (the editing frame, a close of its own)", VENTPAR, "ACHSE",
         [](int) { return std::vector<Answer>{TypeInto("DITHFREQ", "57"), PressKey("Tab"), ruhen(), ruhen()}; },
         {}, 0xC2, C_LESEN, '(', "50", "30",
         [](int s, bool neu) { ditherFreq[std::size_t(achseVon(s))] = neu ? 60 : 100; },
         [](int s) { return std::to_string(int(ditherFreq[std::size_t(achseVon(s))])); }, "100", "60"},
    };
    return f;
}
// clang-format on

class NetzBefehle : public Netzstrecke
{
  protected:
    // Cards with a joystick input, whose joystick values the program writes.
    NetzBefehle() : Netzstrecke(mitJoystickEingang(emu::cardSpec("QM4KK", ';'))) {}
    void SetUp() override
    {
        Netzstrecke::SetUp();
        sprache = 1;
        datenGeaendert.fill('0');
    }
    // The case's two cards in the network, identified as a read leaves them.
    void kartenEinsetzen(const Fall &f)
    {
        for (const auto &[slot, typ] : {std::pair{MASTER, f.masterTyp}, std::pair{KNOTEN, f.knotenTyp}}) {
            emu::CardSpec s = emu::networkCard(mitJoystickEingang(emu::cardSpec(typ, ';')), slot == MASTER);
            if (slot == MASTER)
                s.networkConfig = karte(MASTER).spec().networkConfig;
            ASSERT_TRUE(link.emu.setCard(std::make_unique<emu::ModelCard>(slot, s)));
            alsIdentifiziert(s, slot);
        }
        gewaehlteKarte = gewaehlteAchse = -1; // the new cards have been addressed by nothing
        // Every card's set as its type has it by default, the scale
        // constants the cards'.
        NETZ_VORGABEN();
        ASSERT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
        datenGeaendert.fill('0');
    }
    // Each card and the set hold the value of before, in RAM and EEPROM;
    // the dialog opens on the card of slot `erste`.
    void ausgang(const Fall &f, int erste = KNOTEN)
    {
        ASSERT_NO_FATAL_FAILURE(kartenEinsetzen(f));
        for (std::size_t a = 0; a < ANZ_NETZACHSEN; ++a) {
            ventiltyp[a] = '0';
            imin_A[a] = imin_B[a] = 100;
            imax_A[a] = imax_B[a] = 1000;
            reglerEin[a] = 1;
            schlFehl[a] = 5;
            schlFehlGrob[a] = 10;
        }
        for (int slot : {MASTER, KNOTEN}) {
            f.pcSetzen(slot, false);
            aufKarteSetzen(0, f.lesen, f.code, f.vorher, f.satz, slot);
            if (f.lesen == K_LESEN) {
                const std::string ein = bildEin(slot, '2'), aus(std::size_t(anzDigAus[std::size_t(slot)]), '2');
                aufKarteSetzen(0, K_LESEN, 0x21, ein.substr(18), 0, slot);
                aufKarteSetzen(0, M_LESEN, 0x20, aus.substr(0, 6), 0, slot);
                aufKarteSetzen(0, M_LESEN, 0x21, aus.substr(6), 0, slot);
            }
            link.emu.withCard(slot, [](emu::Card &c) {
                c.eeprom = c.image;
                c.eepromStores = c.eepromLoads = 0;
            });
        }
        nrAktA = achseVon(erste);
        ASSERT_GE(ACHS_WECHSEL(0), 0);
        link.emu.clearLog();
        knotenVorher = link.emu.addressedNode();
    }
    // Each write of the case's value by the node it reached: "2:1 0:1".
    std::string schreibungen(const Fall &f) const
    {
        return NETZ_SCHREIBUNGEN(fromPc(), knotenVorher, f.schreiben, f.code);
    }
    // The card's stores to and loads from its EEPROM (164 and 165 it got).
    int speicherungen(int slot)
    {
        int n = -1;
        link.emu.withCard(slot, [&](emu::Card &c) { n = c.eepromStores; });
        return n;
    }
    int ladungen(int slot)
    {
        int n = -1;
        link.emu.withCard(slot, [&](emu::Card &c) { n = c.eepromLoads; });
        return n;
    }
    // What the card holds after it reloaded its EEPROM, as after a power cycle.
    std::string imEeprom(const Fall &f, int slot)
    {
        link.emu.withCard(slot, [](emu::Card &c) { c.runAction(0, 0xA5); });
        return aufKarte(0, f.lesen, f.code, f.satz, slot).value_or("?");
    }
    // The edit on the card of slot `erste`, the ring to the other card, the
    // edit there, then the key; each edit went to its own card.
    void bearbeitenUndSchliessen(const Fall &f, const char *taste, int erste = KNOTEN)
    {
        const int zweite = erste == KNOTEN ? MASTER : KNOTEN;
        std::vector<Answer> a = f.bearbeiten(erste);
        if (f.ring)
            a.push_back(achsAuf(f.ring, zweite));
        for (Answer &s : f.bearbeiten(zweite))
            a.push_back(std::move(s));
        a.push_back(Press(taste));
        if (std::string(taste) == "OK_TASTE")
            for (const Answer &s : f.nachOk)
                a.push_back(s);
        ScriptAnswers(a);
        f.dialog();
        std::string gezeigt;
        for (const std::string &m : meldungen())
            gezeigt += "[" + m + "] ";
        EXPECT_EQ(PendingAnswers(), 0) << gezeigt;
        const std::string beide =
            std::to_string(erste) + ":" + f.nachher + " " + std::to_string(zweite) + ":" + f.nachher;
        EXPECT_EQ(schreibungen(f), beide) << "each edit on its own card " << SCHREIBRAHMEN_TEXT(fromPc());
    }
    int knotenVorher = -1;
};

// OK: each card that got a write stores it (its EEPROM holds the edit)
// and its set is marked changed; Cancel: each of them reloads, its RAM and
// the set as before. The node edited first and the master first.
TEST_F(NetzBefehle, OkStoresAndCancelReloadsEveryCardThatGotAWrite)
{
    for (const bool ok : {true, false})
        for (const int erste : {KNOTEN, MASTER})
            for (const Fall &f : faelle()) {
                SCOPED_TRACE(std::string(f.name) + (ok ? ", OK" : ", Cancel") + ", first slot " +
                             std::to_string(erste));
                ASSERT_NO_FATAL_FAILURE(ausgang(f, erste));
                bearbeitenUndSchliessen(f, ok ? "OK_TASTE" : "ABBR_TASTE", erste);
                for (int slot : {KNOTEN, MASTER}) {
                    SCOPED_TRACE(slot);
                    EXPECT_EQ(speicherungen(slot), ok ? 1 : 0);
                    EXPECT_EQ(ladungen(slot), ok ? 0 : 1);
                    if (ok)
                        EXPECT_EQ(imEeprom(f, slot), f.nachher) << "the edit stored";
                    else
                        EXPECT_EQ(aufKarte(0, f.lesen, f.code, f.satz, slot).value_or("?"), f.vorher)
                            << "the card's RAM back";
                    EXPECT_EQ(f.pcWert(slot), ok ? f.pcNachher : f.pcVorher);
                    EXPECT_EQ(datenGeaendert[std::size_t(slot)], ok ? '1' : '0') << "the set marked changed";
                }
                ClearShownWindows();
            }
}

// Back on a card forced earlier in the same opening, Cancel puts back its
// images of before the opening, not the forced ones read again.
TEST_F(NetzBefehle, DigitalCancelOnACardComeBackToGoesBackToItsImagesOfBefore)
{
    const Fall &f = faelle()[2];
    ASSERT_EQ(f.dialog, DIGITALEIN);
    ausgang(f);
    ScriptAnswers({PickIndex("DE_0", 1), achsAuf("ACHSE", MASTER), achsAuf("ACHSE", KNOTEN), Press("ABBR_TASTE")});
    DIGITALEIN();
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(schreibungen(f), std::to_string(KNOTEN) + ":" + f.nachher) << SCHREIBRAHMEN_TEXT(fromPc());
    EXPECT_EQ(aufKarte(0, f.lesen, f.code, 0, KNOTEN).value_or("?"), f.vorher) << "the card reloaded";
    EXPECT_EQ(f.pcWert(KNOTEN), f.pcVorher) << "the set as the card";
    EXPECT_EQ(speicherungen(MASTER), 0);
}

} // namespace netzbefehle_test
