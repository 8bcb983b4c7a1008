// The digital I/O dialog against a card on the emulator and off line: the
// images read on entry, each switch sent at once in the right value of
// its group, the forced-I/O warning on OK and Cancel, the modified flag,
// the two panels; and their look in German and English.
#include "communication/Linkglobals.h"
#include "dialogs/Konfig.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "resources/zuordnung.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Textbreite.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

// The codes of groups K and M as the emulated card files them: K holds the inputs, M the outputs.
// Each group is split over the values 0x20 and 0x21, so a full image is addressed by both numbers.
constexpr int K_LESEN = 0xD9, M_LESEN = 0xDB;

// Each test lays images on the card or in the PC's arrays, scripts the user's steps and then calls
// DIGITALEIN(). The script must stand before that call, because the steps run while the dialog is
// open and the checks behind the call see what it left.
class DigitalEA : public DialogStrecke
{
  protected:
    explicit DigitalEA(emu::CardSpec spec = emu::cardSpec("QM4KK", ';')) : DialogStrecke(std::move(spec)) {}
    // The card's images: inputs and outputs, each in its two values.
    void bilderAufKarte(const std::string &ein, const std::string &aus)
    {
        // Up to 18 inputs and 6 outputs fit the first values alone. With 26 inputs and 14 outputs
        // the second values take the remaining 8 of each. On a large card both strings must reach
        // past these limits, since substr throws when its start lies behind the end.
        const bool gross = anzDigEin[0] > 18;
        aufKarteSetzen(0, K_LESEN, 0x20, ein.substr(0, 18));
        aufKarteSetzen(0, M_LESEN, 0x20, aus.substr(0, 6));
        if (gross) {
            aufKarteSetzen(0, K_LESEN, 0x21, ein.substr(18));
            aufKarteSetzen(0, M_LESEN, 0x21, aus.substr(6));
        }
    }
    // '2' means free, while '0' and '1' force a switch off or on. The lengths come from the card's
    // own counts, so the same call suits both card sizes.
    void alleFrei() { bilderAufKarte(std::string(size_t(anzDigEin[0]), '2'), std::string(size_t(anzDigAus[0]), '2')); }
    static int warnungen()
    {
        int n = 0;
        // The warning is known by a word of its German text, so this count holds only while the
        // dialog speaks German. Windows with a negative kind are passed over.
        for (const ShownWindow &w : ShownWindows())
            if (w.kind >= 0 && w.text.find("festen") != std::string::npos)
                ++n;
        return n;
    }
    // Looks at the last message alone and gives null when that is another one or none was shown,
    // so callers assert on the pointer before reading its kind or icon.
    static const ShownWindow *warnung()
    {
        const ShownWindow *w = LastMessage();
        return w && w->text.find("festen") != std::string::npos ? w : nullptr;
    }
};

// The same steps on a card with 18 inputs, where the first value of each group holds the whole
// image.
class DigitalEAKlein : public DigitalEA
{
  protected:
    DigitalEAKlein() : DigitalEA(emu::cardSpec("QM4KL", ';')) {}
};

int sichtbar(int p, const char *name)
{
    // Starting at -1 keeps a read that wrote nothing from passing for hidden (0) or visible (1).
    int v = -1;
    GetCtrlAttribute(p, Ctrl(p, name), Attr::Visible, &v);
    return v;
}

TEST_F(DigitalEA, TheLargeCardGetsItsPanelWithTheUnusedSwitchesHidden)
{
    // The positions below are worked out for 26 inputs, so another count ends the test here.
    ASSERT_EQ(anzDigEin[0], 26);
    alleFrei();
    // Replaces only the second value, whose first character is input 18. The '1' at its position 1
    // is therefore input 18 + 1 = 19, which the step below reads from DE_19.
    aufKarteSetzen(0, K_LESEN, 0x21, "21222222");
    ScriptAnswers({Do([](int p) {
                       std::string name;
                       GetPanelAttribute(p, Attr::ConstantName, &name);
                       EXPECT_EQ(name, "P_DIGEA_1");
                       // Controls count from 0: 26 inputs end at DE_25 and 14 outputs at DA_13,
                       // and whatever the panel has beyond them must be hidden.
                       EXPECT_EQ(sichtbar(p, "DE_25"), 1);
                       EXPECT_EQ(sichtbar(p, "DE_26"), 0);
                       EXPECT_EQ(sichtbar(p, "DE_27"), 0);
                       EXPECT_EQ(sichtbar(p, "DA_13"), 1);
                       for (const char *c : {"DA_14", "DA_15", "DA_16", "DA_17"})
                           EXPECT_EQ(sichtbar(p, c), 0) << c;
                       EXPECT_EQ(sichtbar(p, "ACHSE"), 0) << "no axis ring outside a network";
                       int w = -1;
                       GetCtrlVal(p, Ctrl(p, "DE_19"), &w);
                       EXPECT_EQ(w, 1) << "input 19 as read from the card";
                       GetCtrlVal(p, Ctrl(p, "DE_0"), &w);
                       EXPECT_EQ(w, 2);
                   }),
                   Press("OK_TASTE")});
    DIGITALEIN();
    EXPECT_EQ(warnungen(), 0) << "forced already on entry: no warning";
    // 0xA4 is the command that saves to the card's EEPROM, 0xA5 the one that reloads from it. OK
    // is expected to send the first, Cancel the second.
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '1') << "OK marks the slot also when nothing changed";
    // The PC keeps one joined string, so the second value's "21" stands at positions 18 and 19.
    EXPECT_EQ(digEin[0].sv().substr(18, 2), "21");
}

TEST_F(DigitalEA, EachSwitchGoesToTheCardInTheValueThatCarriesIt)
{
    alleFrei();
    // Input 3 in the first value of group K, input 20 in the second; output
    // 7 in the second value of group M.
    ScriptAnswers({PickIndex("DE_3", 1), PickIndex("DE_20", 0), PickIndex("DA_7", 1), Press("OK_TASTE"),
                   FRAGE_ABBR, weiter(), Press("OK_TASTE"), FRAGE_OK});
    DIGITALEIN();
    // The index picked is the digit sent. DE_3 set to 1 changes position 3 here; DE_20 set to 0
    // lands at 20 - 18 = 2 of the second value, and DA_7 set to 1 at 7 - 6 = 1 of its own.
    EXPECT_EQ(aufKarte(0, K_LESEN, 0x20), "222122222222222222");
    EXPECT_EQ(aufKarte(0, K_LESEN, 0x21), "22022222");
    // No output below 6 was switched, so this value must still be all free.
    EXPECT_EQ(aufKarte(0, M_LESEN, 0x20), "222222");
    EXPECT_EQ(aufKarte(0, M_LESEN, 0x21), "21222222");
    EXPECT_EQ(warnungen(), 2) << "Cancel on the warning kept the dialog open; OK again asked again";
    ASSERT_NE(warnung(), nullptr);
    // Kind 1 is the question with OK and Cancel that OK raises; Cancel raises kind 0, which can
    // only be acknowledged.
    EXPECT_EQ(warnung()->kind, 1);
    EXPECT_EQ(warnung()->icon, 4);
    EXPECT_EQ(received(0xA4), 1) << "saved once, after the second OK";
    EXPECT_EQ(datenGeaendert[0], '1');
    EXPECT_EQ(digEin[0].sv().substr(0, 4), "2221");
}

TEST_F(DigitalEA, CancelPutsTheImagesBackAndReloadsTheCard)
{
    alleFrei();
    ScriptAnswers({PickIndex("DE_0", 1), PickIndex("DA_0", 0), Press("ABBR_TASTE")});
    DIGITALEIN();
    EXPECT_EQ(warnungen(), 0) << "the images restored force nothing";
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(received(0xA4), 0);
    // Both switches had already gone out when Cancel came, so the PC's images have to return to
    // the entry state as well as the card's.
    EXPECT_EQ(digEin[0].sv().substr(0, 26), std::string(26, '2'));
    EXPECT_EQ(digAus[0].sv().substr(0, 14), std::string(14, '2'));
    EXPECT_EQ(datenGeaendert[0], '0');
}

TEST_F(DigitalEA, AnOutputForcedOnEntryAndFreedIsForcedAgainByCancelWithTheWarning)
{
    // Output 0 is forced on and the other 13 are free, which makes the 14 of this card.
    bilderAufKarte(std::string(26, '2'), std::string("1").append(13, '2'));
    // Index 2 frees the output. Cancel then restores the '1' and so forces it anew, which is why a
    // message has to be answered here but not in the next test.
    ScriptAnswers({PickIndex("DA_0", 2), Press("ABBR_TASTE"), MELDUNG_OK});
    DIGITALEIN();
    EXPECT_EQ(warnungen(), 1);
    ASSERT_NE(warnung(), nullptr);
    EXPECT_EQ(warnung()->kind, 0) << "OK only";
    EXPECT_EQ(digAus[0][0], '1');
    EXPECT_EQ(received(0xA5), 1);
}

TEST_F(DigitalEA, CancelWithoutChangesOnAForcedCardShowsNoWarning)
{
    bilderAufKarte(std::string(26, '2'), std::string("1").append(13, '2'));
    ScriptAnswers({Press("ABBR_TASTE")});
    DIGITALEIN();
    EXPECT_EQ(warnungen(), 0);
}

TEST_F(DigitalEA, FreeingAForcedInputAndForcingItAgainStillMarksTheSlot)
{
    bilderAufKarte(std::string("0").append(25, '2'), std::string(14, '2'));
    // The image ends as it began, with input 0 forced off, so no answer to a warning is scripted.
    ScriptAnswers({PickIndex("DE_0", 2), PickIndex("DE_0", 0), Press("OK_TASTE")});
    DIGITALEIN();
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '1') << "OK marks the slot whether or not the images changed";
    EXPECT_EQ(datenGeaendert[1], '0') << "a card not edited keeps its flag";
}

TEST_F(DigitalEAKlein, OffLineNothingIsSentAndOkStillMarksTheChange)
{
    ASSERT_EQ(anzDigEin[0], 18);
    // Off line no image is read from the card, so the PC's arrays are filled directly and must
    // have the card's 18 and 6 places.
    onlineFlag[0] = '0';
    digEin[0] = std::string(18, '2');
    digAus[0] = std::string(6, '2');
    ScriptAnswers({Do([](int p) {
                       std::string name;
                       GetPanelAttribute(p, Attr::ConstantName, &name);
                       EXPECT_EQ(name, "P_DIGEA");
                   }),
                   PickIndex("DE_17", 0), Press("OK_TASTE"), FRAGE_OK});
    // DE_17 is the last input of the small card. Forcing it needs the warning answered off line
    // too, hence FRAGE_OK in the script.
    DIGITALEIN();
    EXPECT_EQ(fromPc(), "");
    EXPECT_EQ(digEin[0][17], '0');
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(DigitalEAKlein, ScreenshotsInGermanAndEnglish)
{
    onlineFlag[0] = '0';
    // The first three inputs and first two outputs carry the states looked for below. DE_0 is what
    // the next comment counts as input 1.
    digEin[0] = "012222222222222222";
    digAus[0] = "102222";
    // The pictures show each state once: input 1 forced off, 2 on, 3 free;
    // output 1 forced on, 2 off; every text whole in each language.
    for (int s : {0, 1}) {
        // The language is set before the dialog opens. Leaving by Cancel with nothing switched
        // lets the second pass start from the same images.
        sprache = s;
        ScriptAnswers({Do([s](int p) {
                           const char *datei = s ? "digitalein_en.png" : "digitalein_de.png";
                           EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
                           for (auto [name, zustand] :
                                {std::pair{"DE_0", 0}, {"DE_1", 1}, {"DE_2", 2}, {"DA_0", 1}, {"DA_1", 0}}) {
                               int w = -1;
                               GetCtrlVal(p, Ctrl(p, name), &w);
                               EXPECT_EQ(w, zustand) << name << " as in the image";
                           }
                           // The two underscores stand before the letter that serves as the
                           // button's key.
                           EXPECT_EQ(CtrlLabel(p, Ctrl(p, "ABBR_TASTE")), s ? "__Cancel" : "__Abbrechen");
                       }),
                       Press("ABBR_TASTE")});
        DIGITALEIN();
    }
}

TEST_F(DigitalEA, ScreenshotOfTheLargePanel)
{
    // With the card off line, the 26 and 14 places are written by hand to match the large panel.
    onlineFlag[0] = '0';
    digEin[0] = std::string(26, '2');
    digAus[0] = std::string(14, '2');
    sprache = 1;
    // The last of the 26 inputs and of the 14 outputs are on the picture,
    // free, and every text is whole.
    ScriptAnswers({Do([](int p) {
                       EXPECT_EQ(screenshotFehler(p, "digitalein_gross_en.png"), std::vector<std::string>{});
                       for (const char *name : {"DE_25", "DA_13"}) {
                           EXPECT_EQ(sichtbar(p, name), 1) << name;
                           int w = -1;
                           GetCtrlVal(p, Ctrl(p, name), &w);
                           EXPECT_EQ(w, 2) << name;
                       }
                   }),
                   Press("ABBR_TASTE")});
    DIGITALEIN();
}

} // namespace
