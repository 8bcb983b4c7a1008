/*
 * Builds a default parameter set in slot 0 and runs one table case against it in each of the three
 * languages. For each language FALL_PRUEFEN resets the set, applies the case's change, scripts the
 * answers, makes the call and compares the recorded messages with the expected ones. The recording
 * needs a living Meldungsmitschrift, which the Partestlage fixture holds as a member.
 */
#include "tests/support/Partestlage.h"

#include "analysis/Vorgabewerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "tests/support/Ausgangslage.h"

#include <gtest/gtest.h>

void SATZ_AUS_VORGABEN(const Karte &karte)
{
    AUSGANGSLAGE();
    hwKonfig[0] = karte.hw;
    kartentypNr[0] = karte.typ;
    versionNr[0] = karte.klasse;
    // Character 10 of the configuration decides: "010100111A20XXXX" has '2' there and gives two
    // hardware axes, while '1' gives one.
    anzHwAchsen[0] = static_cast<short>(hwKonfig[0][10] == '1' ? 1 : 2);
    // The defaults are filled in with one controlled axis; the card's own count and mask follow,
    // and the network axes are set up again because both may have changed.
    achsAnzahl[0] = 1;
    achsAktiv[0] = 1;
    INIT_NETZ_ACHSEN();
    ASSERT_EQ(DEFAULT_WERTE(), 0);
    achsAnzahl[0] = static_cast<short>(karte.achsen);
    achsAktiv[0] = static_cast<short>(karte.achsen == 2 ? 3 : 1);
    INIT_NETZ_ACHSEN();
    QM4_nummer = nrAktiveAchse = nrAktA = 0;
    sprache = 0;
}

Text3s S3(const Text3 &t)
{
    return {t[0], t[1], t[2]};
}

Text3s ACHSE(int achseAufKarte)
{
    std::string n = std::to_string(achseAufKarte + 1);
    return {"Achse" + n, "Axis" + n, "Axe" + n};
}

const std::vector<GezeigteMeldung> &MELDUNGEN()
{
    return Meldungsmitschrift::gezeigt();
}

void MELDUNGEN_LEEREN()
{
    Meldungsmitschrift::leeren();
}

void FALL_PRUEFEN(const Fall &fall, const std::function<int()> &aufruf)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(fall.name + ", language " + std::to_string(lang));
        SATZ_AUS_VORGABEN(fall.karte);
        // Has to follow SATZ_AUS_VORGABEN, which puts the language back to 0.
        sprache = lang;
        if (fall.aendern) {
            fall.aendern();
        }
        // Drops messages from the set-up. It comes before the answers are scripted, since emptying
        // also forgets answers not yet given.
        MELDUNGEN_LEEREN();
        std::vector<int> antworten;
        for (const Erwartung &e : fall.meldungen) {
            antworten.push_back(e.antwort);
        }
        Meldungsmitschrift::antworten(antworten);
        EXPECT_EQ(aufruf(), fall.code);
        if (fall.pruefen) {
            fall.pruefen();
        }
        const std::vector<GezeigteMeldung> gezeigt = MELDUNGEN();
        // Ends the check on a different count, because the loop below uses the position of a
        // recorded message as index into fall.meldungen.
        ASSERT_EQ(gezeigt.size(), fall.meldungen.size());
        for (std::size_t i = 0; i < gezeigt.size(); ++i) {
            const Erwartung &e = fall.meldungen[i];
            EXPECT_EQ(gezeigt[i].title, e.titel[lang]) << "message " << i;
            EXPECT_EQ(gezeigt[i].text, e.text[lang]) << "message " << i;
            EXPECT_EQ(gezeigt[i].icon, e.icon) << "message " << i;
            EXPECT_EQ(gezeigt[i].kind, e.kind) << "message " << i;
        }
        if (!fall.meldungen.empty()) {
            ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
            EXPECT_EQ(Meldungsmitschrift::letzte()->text, fall.meldungen.back().text[lang]);
        }
        EXPECT_EQ(Meldungsmitschrift::offeneAntworten(), 0);
        MELDUNGEN_LEEREN();
    }
}
