// A dialog test against a card on the emulator: German, network axis 0,
// no slot modified, the card's log empty; the language back afterwards.
#pragma once

#include "tests/support/KartenStrecke.h"

class DialogStrecke : public KartenStrecke
{
  protected:
    using KartenStrecke::KartenStrecke;
    void SetUp() override;
    void TearDown() override;
};

// The buttons of an OK/Cancel question.
inline const char *const FRAGE_OK = "TASTE_JA";
inline const char *const FRAGE_ABBR = "TASTE_NEIN";
