// The entry copies of an editing dialog: every value array the dialog may
// change, copied whole when it opens. Cancel puts them back; OK compares
// them to mark the card slots whose data changed.
#pragma once

#include "parameter/Parwerte.h"

#include <memory>
#include <vector>

class Eintrittskopien
{
  public:
    // Arrays indexed by network axis (one value, or both sets, per axis).
    template <class T> void achsweise(ProAchse<T> &a) { kopien.push_back(std::make_unique<Achse<T>>(a)); }
    template <class T> void achsweise(ProAchseSatz<T> &a)
    {
        kopien.push_back(std::make_unique<AchseSatz<T>>(a));
    }
    // Arrays indexed by card slot (a value, or a row of values, per slot).
    template <class T> void kartenweise(ProKarte<T> &a) { kopien.push_back(std::make_unique<Karte<T>>(a)); }

    // Every array back to its entry value.
    void zuruecksetzen() const;
    // Whether a value of network axis netzAchse, or of card slot karte,
    // differs from its entry copy (compared exactly).
    bool achseGeaendert(int netzAchse) const;
    bool karteGeaendert(int karte) const;
    // datenGeaendert '1' for every slot with a changed value: its own
    // values, and those of every network axis that belongs to it now. A
    // flag that is '1' already stays; an unchanged slot keeps its flag.
    void geaendertMarkieren() const;

  private:
    struct Kopie {
        virtual ~Kopie() = default;
        virtual void zurueck() = 0;
        virtual bool achseAnders(int) const { return false; }
        virtual bool karteAnders(int) const { return false; }
    };
    template <class T> static bool gleich(const T &a, const T &b) { return a == b; }
    template <std::size_t N> static bool gleich(const Text<N> &a, const Text<N> &b) { return a.sv() == b.sv(); }
    template <class A> struct Ganz : Kopie {
        explicit Ganz(A &a) : ziel(a), wert(a) {}
        void zurueck() override { ziel = wert; }
        A &ziel;
        const A wert;
    };
    template <class T> struct Achse : Ganz<ProAchse<T>> {
        using Ganz<ProAchse<T>>::Ganz;
        bool achseAnders(int i) const override { return !gleich(this->ziel[i], this->wert[i]); }
    };
    template <class T> struct AchseSatz : Ganz<ProAchseSatz<T>> {
        using Ganz<ProAchseSatz<T>>::Ganz;
        bool achseAnders(int i) const override
        {
            return !gleich(this->ziel[i][0], this->wert[i][0]) || !gleich(this->ziel[i][1], this->wert[i][1]);
        }
    };
    template <class T> struct Karte : Ganz<ProKarte<T>> {
        using Ganz<ProKarte<T>>::Ganz;
        bool karteAnders(int i) const override { return !gleich(this->ziel[i], this->wert[i]); }
    };
    std::vector<std::unique_ptr<Kopie>> kopien;
};
