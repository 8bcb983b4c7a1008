// The hidden service keys of the main panel.
#include "shell/Dienstetasten.h"

#include "parameter/Texte.h"
#include "platform/Trace.h"
#include "platform/Ui.h"
#include "shell/Hauptmenue.h"
#include "shell/Servicecode.h"
#include "shell/Shelldienste.h"

namespace
{

// The trace window comes to the front for its lines; the work stays active.
class AktivesFenster
{
  public:
    // The active panel is noted in the initializer, before the body shows the trace window; in the
    // other order the trace window itself might be remembered.
    AktivesFenster() : panel_(GetActivePanel()) { ShowTraceWindow(1); }
    ~AktivesFenster()
    {
        // Without a panel to return to, nothing is activated.
        if (panel_ > 0)
            SetActivePanel(panel_);
    }
    AktivesFenster(const AktivesFenster &) = delete;
    AktivesFenster &operator=(const AktivesFenster &) = delete;

  private:
    int panel_;
};

// Whether the event is the key's press; the focus is passed on.
bool gedrueckt(int event)
{
    // The simulated Tab moves the focus on to the next control. The result is false for this
    // event, so the callbacks do nothing else.
    if (event == EV_GOT_FOCUS)
        FakeKeystroke(Key::Tab);
    return event == EV_COMMIT;
}

} // namespace

int HWEnable(int, int, int event, void *, int, int)
{
    if (!gedrueckt(event))
        return 0;
    // Holds for one download attempt: the download menu clears it when it picks the kind.
    serviceFreigabe = 1;
    MENUPUNKTE_FREIGEBEN(3);
    return 0;
}

int TEST_PRINT(int, int, int event, void *, int, int)
{
    if (!gedrueckt(event))
        return 0;
    // The code is asked for until it is entered correctly once; after that testAusgabeFrei spares
    // the question for the rest of the run.
    if (!testAusgabeFrei && KENNWORT_EINGABE(KENNWORT_TESTAUSGABE, 0) == 1)
        testAusgabeFrei = 1;
    if (!testAusgabeFrei)
        return 0;
    // Created after the early returns, so a refused code does not bring up the trace window.
    AktivesFenster aktiv;
    testAusgabeEin = testAusgabeEin ? 0 : 1;
    TracePrint(testAusgabeEin ? "\n-- Testausgabe eingeschaltet --" : "\n-- Testausgabe ausgeschaltet --");
    testAusgabe = testAusgabePar = testAusgabeEin;
    // The measured-value trace goes off in both directions and must be switched on again with its
    // own key.
    testAusgabeData = testAusgabeAufz = 0;
    return 0;
}

int TEST_PRINT_DATA(int, int, int event, void *, int, int)
{
    // Has an effect only while the general trace is on.
    if (!gedrueckt(event) || !testAusgabe)
        return 0;
    AktivesFenster aktiv;
    const int ein = testAusgabeData ? 0 : 1;
    TracePrint(ein ? "\n-- Testausgabe Data/Status eingeschaltet --"
                   : "\n-- Testausgabe Data/Status ausgeschaltet --");
    testAusgabeData = testAusgabeAufz = ein;
    return 0;
}

int STATUS_ABFRAGE_EIN_AUS(int, int, int event, void *, int, int)
{
    if (!gedrueckt(event))
        return 0;
    // The polls are toggled with or without the trace; only the line about it depends on
    // testAusgabe.
    statusAbfrageAus = statusAbfrageAus ? 0 : 1;
    if (testAusgabe) {
        AktivesFenster aktiv;
        TracePrint(statusAbfrageAus ? "\n-- QM4Status/Netzstatus-Abfrage ausgeschaltet --"
                                    : "\n-- QM4Status/Netzstatus-Abfrage eingeschaltet --");
    }
    return 0;
}
