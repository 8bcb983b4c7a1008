// A copy of the PC's whole parameter set (every value of every slot and
// axis, the file names and modified flags), to put back when a take-over
// from a card fails half-way. The card identity, the selection and the set
// selectors are not part of it.
#pragma once

#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"

#include <tuple>

namespace satzsicherung_detail
{
inline auto ziele()
{
    return std::tie(dateiname, dateidatum, dateizeit, achsname, netzKonfig, b_netzID, b_adresse,
                    b_baudRate, b_telTyp, b_busTyp, b_idNr, b_wdStat, b_dpStat, b_baudString, reglertyp,
                    regzufkt, canAdr, ventiltyp, imin_A, imax_A, imin_B, imax_B, regventOffset,
                    regventGain, ditherPegel, ditherFreq, joystOff, joystX, joystY, joystKabelTe,
                    wegEinheit, sollSigTyp, sollBenEing, sollInvert, sollAufl, istSigTyp, istBenEing,
                    istInvert, istAufl, offsetMesssys, lastDrEinheit, lastDrSigTyp, lastDrBenEing,
                    lastDrInvert, lastDrAufl, lastDrOffset, lastDrZylV, lastDrMessart, stellVer,
                    pAnteil, iZeit, iAnteil, dAnteil, cciZeit, ccGain, regBeschl, regVerzoeg, regPos1,
                    regPos2, regGeschw, posFenster, posFensterHyst, schlFehl, refArt, samTime, messArt,
                    sysRegSinn, schlFehlGrob, schlFehlVerz, heilv, hschlv, hbesch, abesch, agesch,
                    negWegBegr, posWegBegr, rsuchv, rsaltv, lastDrBegr, cref, cbegr, digEin, digAus,
                    reglerEin, sigAufzBeaFlag, sigAufzTyp, sigAufzAufl, sigAufzOffset, sigAufzSTime,
                    trigKanal, trigLevel, trigFlanke, drRegBereich, drPVerst, drIZeit, drIFenUnt,
                    drIFenOb, drDVerst, drDZeit, drSollwAufsch, stromAsend, stromBsend, magfrei,
                    qm4_control_mode, f_sspg, f_magnetstrom, f_schwelle, f_sollstrom, f_sollistof,
                    f_prozent, f_sollspg, f_korr_u_i, f_schliesschwelle, f_regelzyklus, f_s12bit,
                    f_ana_aufl_int, f_ana_aufl_int_15_bit, f_ana_aufl_int_1, f_ana_aufl_int_15_bit_1,
                    ventIstwert, par_datei, datenGeaendert);
}
template <class... T> std::tuple<T...> kopie(const std::tuple<T &...> &t)
{
    return std::tuple<T...>(t);
}
} // namespace satzsicherung_detail

class Satzsicherung
{
  public:
    Satzsicherung() : kopie_(satzsicherung_detail::kopie(satzsicherung_detail::ziele())) {}
    // Every value back to the copy.
    void zurueck() const { satzsicherung_detail::ziele() = kopie_; }

  private:
    decltype(satzsicherung_detail::kopie(satzsicherung_detail::ziele())) kopie_;
};
