// Scoped keepers for code that walks over cards, axes or sets: they put
// the current selection or the set selectors back on every way out.
#pragma once

#include "parameter/Parwerte.h"

// `QM4_nummer`, `nrAktiveAchse` and `nrAktA`.
class AuswahlSicherung
{
  public:
    AuswahlSicherung() = default;
    AuswahlSicherung(const AuswahlSicherung &) = delete;
    AuswahlSicherung &operator=(const AuswahlSicherung &) = delete;
    ~AuswahlSicherung()
    {
        QM4_nummer = karte_;
        nrAktiveAchse = achse_;
        nrAktA = netzAchse_;
    }
  private:
    int karte_ = QM4_nummer, achse_ = nrAktiveAchse, netzAchse_ = nrAktA;
};

// The set selectors `drIstGruppe`, `regParGruppe`, `drRegParGruppe`,
// `b_busWahl` and the trigger channel `trigKanal`.
class SatzwahlSicherung
{
  public:
    SatzwahlSicherung() = default;
    SatzwahlSicherung(const SatzwahlSicherung &) = delete;
    SatzwahlSicherung &operator=(const SatzwahlSicherung &) = delete;
    ~SatzwahlSicherung()
    {
        drIstGruppe = drIst_;
        regParGruppe = regPar_;
        drRegParGruppe = drRegPar_;
        b_busWahl = bus_;
        trigKanal = trig_;
    }

  private:
    int drIst_ = drIstGruppe, regPar_ = regParGruppe, drRegPar_ = drRegParGruppe, bus_ = b_busWahl,
        trig_ = trigKanal;
};
