// The selection of a card or axis failing on the wire: the wrong echo of
// its command, the rows once and always, and the link error it ends with.
#pragma once

#include "communication/Befehle.h"
#include "emulator/Fault.h"
#include "parameter/Netzachsen.h"
#include "platform/Ui.h"
#include "platform/UiProbe.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Answers hit by a wrong echo of the selection command: three fail one
// selection (the link's own tries), sent again after the
// resynchronisation; -1 every one.
inline constexpr int AUSWAHL_EINMAL = 3;
inline constexpr int AUSWAHL_IMMER = -1;

inline emu::Fault AUSWAHL_FALSCHES_ECHO(int mal)
{
    return {.kind = emu::FaultKind::WrongEcho,
            .byte = PARA_GRP_B_TO_MC,
            .command = PARA_GRP_B_TO_MC,
            .on = emu::FaultTarget::Echo,
            .times = mal};
}

inline auto AUSWAHL_FAELLE() { return ::testing::Values(AUSWAHL_EINMAL, AUSWAHL_IMMER); }

inline std::string AUSWAHL_FALLNAME(const ::testing::TestParamInfo<int> &i)
{
    return i.param < 0 ? "always" : "one_failed_selection";
}

// A fixture's selection rows, the link's pauses short: the parameter the
// answers hit.
template <class Strecke> class Auswahlfall : public Strecke, public ::testing::WithParamInterface<int>
{
  protected:
    bool immer() const { return this->GetParam() < 0; }
    const KurzePausen pausen;
};

// The link error in English among the windows shown.
inline bool LINKFEHLER_GEZEIGT()
{
    const auto &w = uitest::ShownWindows();
    return std::any_of(w.begin(), w.end(), [](const uitest::ShownWindow &s) {
        return s.kind >= 0 && s.text == "Please check or reset\nthe axis controller!";
    });
}

// The answers that choose the first axis of card slot in the ring ctrl of
// the window they reach and let its loop take the choice; where every
// selection fails, also the OK of the link error that follows.
inline std::vector<uitest::Answer> KNOTEN_IM_RING(int ctrl, int slot, bool immer)
{
    std::vector<uitest::Answer> a{uitest::Do([ctrl, slot](int p) {
                                      int index = -1;
                                      ASSERT_EQ(GetIndexFromValue(p, ctrl, &index, NR_NETZ_ACHSE(slot, 0, 0)),
                                                0);
                                      EXPECT_EQ(UserSetIndex(p, ctrl, index), 1);
                                  }),
                                  uitest::weiter()};
    if (immer)
        a.push_back(uitest::Press(MELDUNG_OK));
    return a;
}
