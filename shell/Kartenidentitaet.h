// What the PC holds of a slot's card identity (and the flash state the
// link test reports), kept for the time that a
// window connects to a card of its own accord and put back on every way
// out, so that the slot looks as before.
#pragma once

#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

class KartenIdentitaetSicherung
{
  public:
    explicit KartenIdentitaetSicherung(int slot)
        : slot_(slot), online_(onlineFlag[s()]), stufe_(kommStufe[s()]), typNr_(kartentypNr[s()]),
          version_(versionNr[s()]), typ_(kartentyp[s()]), swKurz_(QM4_SW_Version[s()]),
          sw_(softwareVersion[s()]), fw_(firmwareVersion[s()]), hw_(hwKonfig[s()]), flash_(flash_status)
    {
    }
    ~KartenIdentitaetSicherung()
    {
        onlineFlag[s()] = online_;
        kommStufe[s()] = stufe_;
        kartentypNr[s()] = typNr_;
        versionNr[s()] = version_;
        kartentyp[s()] = typ_;
        QM4_SW_Version[s()] = swKurz_;
        softwareVersion[s()] = sw_;
        firmwareVersion[s()] = fw_;
        hwKonfig[s()] = hw_;
        flash_status = flash_;
    }
    KartenIdentitaetSicherung(const KartenIdentitaetSicherung &) = delete;
    KartenIdentitaetSicherung &operator=(const KartenIdentitaetSicherung &) = delete;

    char online() const { return online_; }

  private:
    std::size_t s() const { return static_cast<std::size_t>(slot_); }
    int slot_;
    char online_, stufe_, typNr_, version_;
    decltype(kartentyp)::value_type typ_;
    decltype(QM4_SW_Version)::value_type swKurz_;
    decltype(softwareVersion)::value_type sw_;
    decltype(firmwareVersion)::value_type fw_;
    decltype(hwKonfig)::value_type hw_;
    decltype(flash_status) flash_;
};
