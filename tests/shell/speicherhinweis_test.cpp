// The please-wait note around the store that ends the write of a whole
// set into the card: on screen and painted before the store's first byte
// leaves, through its last, and gone after it; the store's bytes in their
// order. A card whose axes this connection has written already gets only
// the forced status poll and the store, so the road stays short.
#include "communication/Befehle.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/ComPort.h"
#include "platform/UiProbe.h"
#include "resources/meldung.h"
#include "shell/Kartenprogramm.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kurzpausen.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace speicherhinweis
{

constexpr Text3 txtHinweis = {"Bitte etwas Geduld. Die Profile\nwerden aktualisiert",
                              "Please wait. The profiles\nwill be updated",
                              "Veuillez patienter. Les profils\nsont actualisés"};

// The paints of every window of the program so far.
struct Malungen : QObject {
    std::map<const QWidget *, int> je;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType())
            ++je[static_cast<QWidget *>(o)->window()];
        return false;
    }
};

// One write of the PC as it left, and the status note at that moment.
struct Schreiben {
    std::string bytes;
    bool notiz = false;  // the newest status note is the top popup, on screen
    bool gemalt = false; // and was painted
    std::string text;
};

// The link's own port, with a look at the windows before each write.
class Blickport final : public ComPort
{
  public:
    Blickport(ComPort &port, const Malungen &malungen) : port_(port), malungen_(malungen) {}
    std::vector<Schreiben> schreiben;

    int OpenComConfig(int port, std::string_view name, long baud, int parity, int dataBits, int stopBits,
                      int inQ, int outQ) override
    {
        return port_.OpenComConfig(port, name, baud, parity, dataBits, stopBits, inQ, outQ);
    }
    int CloseCom(int port) override { return port_.CloseCom(port); }
    int ComWrtByte(int port, int byte) override
    {
        sehen(std::string(1, static_cast<char>(byte)));
        return port_.ComWrtByte(port, byte);
    }
    int ComWrt(int port, std::string_view data) override
    {
        sehen(std::string(data));
        return port_.ComWrt(port, data);
    }
    int ComRdByte(int port) override { return port_.ComRdByte(port); }
    int ComRdTerm(int port, std::string &text, int maxCount, int terminator) override
    {
        return port_.ComRdTerm(port, text, maxCount, terminator);
    }
    int FlushInQ(int port) override { return port_.FlushInQ(port); }
    int FlushOutQ(int port) override { return port_.FlushOutQ(port); }
    int GetInQLen(int port) override { return port_.GetInQLen(port); }
    int GetComStat(int port) override { return port_.GetComStat(port); }
    int SetComTime(int port, double seconds) override { return port_.SetComTime(port, seconds); }

  private:
    void sehen(std::string bytes)
    {
        Schreiben s;
        s.bytes = std::move(bytes);
        const int oben = TopPopup();
        if (oben > 0 && meldStapelIndex >= 0 && meldStapel[std::size_t(meldStapelIndex)] == oben) {
            const QWidget *fenster = PanelWidget(oben)->window();
            s.notiz = fenster->isVisible();
            const auto it = malungen_.je.find(fenster);
            s.gemalt = it != malungen_.je.end() && it->second > 0;
            GetCtrlVal(oben, P_NEUTRAL_TEXTMSG, &s.text);
        }
        schreiben.push_back(std::move(s));
    }
    ComPort &port_;
    const Malungen &malungen_;
};

class Speicherhinweis : public KartenStrecke
{
  protected:
    void SetUp() override
    {
        KartenStrecke::SetUp();
        achse(0);
        achsGelesen[0] = achsAktiv[0];
        qApp->installEventFilter(&malungen);
        blick.emplace(linkPort(), malungen);
        setLinkPort(&*blick);
    }
    void TearDown() override
    {
        setLinkPort(nullptr);
        qApp->removeEventFilter(&malungen);
        achsGelesen[0] = 0;
        KartenStrecke::TearDown();
    }
    Malungen malungen;
    std::optional<Blickport> blick;
};

// The store: MC_ON with the record information behind it, to the MC_OFF
// after the store command; [von, bis] of the writes, or {-1, -1}.
std::pair<int, int> speicherung(const std::vector<Schreiben> &w)
{
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        if (w[i].bytes != std::string(1, char(MC_ON)) || w[i + 1].bytes.empty() ||
            w[i + 1].bytes.front() != char(PARAM_INFO_TO_MC))
            continue;
        for (std::size_t j = i + 2; j + 1 < w.size(); ++j)
            if (w[j].bytes == std::string(1, char(SAVE_TO_EEPROM)) &&
                w[j + 1].bytes == std::string(1, char(MC_OFF)))
                return {int(i), int(j + 1)};
    }
    return {-1, -1};
}

TEST_F(Speicherhinweis, TheNoteIsOnScreenAndPaintedWhileTheStoreGoesOutAndOnlyThen)
{
    KurzePausen kurz;
    ASSERT_EQ(ACHSREGLER_PARAMETRIEREN(0), 0);
    const std::vector<Schreiben> &w = blick->schreiben;
    const auto [von, bis] = speicherung(w);
    ASSERT_GE(von, 1) << "the forced status poll goes first, then the store";
    for (int i = 0; i < int(w.size()); ++i) {
        SCOPED_TRACE(testing::Message() << "write " << i << " of " << w.size());
        const bool drin = i >= von && i <= bis;
        EXPECT_EQ(w[std::size_t(i)].notiz, drin);
        if (drin) {
            EXPECT_TRUE(w[std::size_t(i)].gemalt) << "shown but not yet painted";
            EXPECT_EQ(w[std::size_t(i)].text, TXT(txtHinweis));
        }
    }
    EXPECT_EQ(meldStapelIndex, -1);
    EXPECT_EQ(TopPopup(), 0) << "nothing is left on screen";
    EXPECT_EQ(received(SAVE_TO_EEPROM), 1);
    EXPECT_EQ(karte().eepromStores, 1);
}

} // namespace speicherhinweis
