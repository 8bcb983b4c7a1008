// The dialogs that edit a card in a network, with an edit on node 2 and,
// after the axis ring moved to the master, one on the master: each value
// goes to its own card, OK makes every card that got a write store it and
// Cancel makes each of them reload what it held, the set back as well.
#include "communication/Achswechsel.h"
#include "communication/Linkglobals.h"
#include "dialogs/Konfig.h"
#include "dialogs/Paramet.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/UiProbe.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Netzstrecke.h"
#include "tests/support/Schreibrahmen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace uitest;

namespace netzbefehle_test
{

constexpr int MASTER = 0, KNOTEN = 2;
constexpr int NAMEN_LESEN = 0xB9, C_LESEN = 0xD2, K_LESEN = 0xD9, M_LESEN = 0xDB;

int achseVon(int slot) { return NR_NETZ_ACHSE(slot, 0, 0); }

// The ring (or list) `name` set to the first axis of `slot` by the user.
Answer achsAuf(std::string name, int slot)
{
    return Do([name, slot](int p) {
        int i = -1;
        ASSERT_GE(GetIndexFromValue(p, Ctrl(p, name), &i, achseVon(slot)), 0) << name;
        EXPECT_EQ(UserSetIndex(p, Ctrl(p, name), i), 1);
    });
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
};

std::string bildEin(int slot, char erstes)
{
    std::string s(std::size_t(anzDigEin[std::size_t(slot)]), '2');
    s[0] = erstes;
    return s;
}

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
         [](int s, bool neu) { refArt[std::size_t(achseVon(s))] = neu ? 2 : 0; },
         [](int s) { return std::to_string(refArt[std::size_t(achseVon(s))]); }, "0", "2"},
        {"valve parameters (the editing frame, a close of its own)", VENTPAR, "ACHSE",
         [](int) { return std::vector<Answer>{TypeInto("DITHFREQ", "57"), PressKey("Tab"), ruhen(), ruhen()}; },
         {}, 0xC2, C_LESEN, '(', "50", "30",
         [](int s, bool neu) { ditherFreq[std::size_t(achseVon(s))] = neu ? 60 : 100; },
         [](int s) { return std::to_string(int(ditherFreq[std::size_t(achseVon(s))])); }, "100", "60"},
    };
    return f;
}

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
    // Each card and the set hold the value of before, in RAM and EEPROM.
    void ausgang(const Fall &f)
    {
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
            aufKarteSetzen(0, f.lesen, f.code, f.vorher, 0, slot);
            if (f.lesen == K_LESEN) {
                const std::string ein = bildEin(slot, '2'), aus(std::size_t(anzDigAus[std::size_t(slot)]), '2');
                aufKarteSetzen(0, K_LESEN, 0x21, ein.substr(18), 0, slot);
                aufKarteSetzen(0, M_LESEN, 0x20, aus.substr(0, 6), 0, slot);
                aufKarteSetzen(0, M_LESEN, 0x21, aus.substr(6), 0, slot);
            }
            link.emu.withCard(slot, [](emu::Card &c) {
                c.eeprom = c.image;
                c.eepromStores = 0;
            });
        }
        nrAktA = achseVon(KNOTEN);
        ASSERT_GE(ACHS_WECHSEL(0), 0);
        link.emu.clearLog();
        knotenVorher = link.emu.addressedNode();
    }
    // Each write of the case's value by the node it reached: "2:1 0:1".
    std::string schreibungen(const Fall &f) const
    {
        std::string s;
        int knoten = knotenVorher;
        for (const Schreibrahmen &r : SCHREIBRAHMEN(fromPc()))
            for (const auto &[code, text] : r.werte) {
                if (r.befehl == 0xC1 && code == 0x20)
                    knoten = std::stoi(text);
                else if (r.befehl == f.schreiben && code == f.code)
                    s += (s.empty() ? "" : " ") + std::to_string(knoten) + ":" + text;
            }
        return s;
    }
    int speicherungen(int slot)
    {
        int n = -1;
        link.emu.withCard(slot, [&](emu::Card &c) { n = c.eepromStores; });
        return n;
    }
    // What the card holds after it reloaded its EEPROM, as after a power cycle.
    std::string imEeprom(const Fall &f, int slot)
    {
        link.emu.withCard(slot, [](emu::Card &c) { c.runAction(0, 0xA5); });
        return aufKarte(0, f.lesen, f.code, 0, slot).value_or("?");
    }
    // The edit on node 2, the ring to the master, the edit there, then the
    // key; each edit went to its own card.
    void bearbeitenUndSchliessen(const Fall &f, const char *taste)
    {
        std::vector<Answer> a = f.bearbeiten(KNOTEN);
        if (f.ring)
            a.push_back(achsAuf(f.ring, MASTER));
        for (Answer &s : f.bearbeiten(MASTER))
            a.push_back(std::move(s));
        a.push_back(Press(taste));
        if (std::string(taste) == "OK_TASTE")
            for (const Answer &s : f.nachOk)
                a.push_back(s);
        ScriptAnswers(a);
        f.dialog();
        EXPECT_EQ(PendingAnswers(), 0);
        const std::string beide = std::to_string(KNOTEN) + ":" + f.nachher + " " + std::to_string(MASTER) + ":" +
                                  f.nachher;
        EXPECT_EQ(schreibungen(f), beide) << "each edit on its own card " << SCHREIBRAHMEN_TEXT(fromPc());
    }
    int knotenVorher = -1;
};

// OK: each card that got a write stores it (its EEPROM holds the edit);
// Cancel: each of them reloads, its RAM and the set as before.
TEST_F(NetzBefehle, OkStoresAndCancelReloadsEveryCardThatGotAWrite)
{
    for (const bool ok : {true, false})
        for (const Fall &f : faelle()) {
            SCOPED_TRACE(std::string(f.name) + (ok ? ", OK" : ", Cancel"));
            ausgang(f);
            bearbeitenUndSchliessen(f, ok ? "OK_TASTE" : "ABBR_TASTE");
            for (int slot : {KNOTEN, MASTER}) {
                SCOPED_TRACE(slot);
                EXPECT_EQ(speicherungen(slot), ok ? 1 : 0);
                if (ok)
                    EXPECT_EQ(imEeprom(f, slot), f.nachher) << "the edit stored";
                else
                    EXPECT_EQ(aufKarte(0, f.lesen, f.code, 0, slot).value_or("?"), f.vorher) << "the card's RAM back";
                EXPECT_EQ(f.pcWert(slot), ok ? f.pcNachher : f.pcVorher);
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
