# The files of dialogs/ and shell/ that are logic: no window header, no
# Qt. They form the folder's logic library (vexo_dialogs, vexo_shell);
# every other file there is window code (vexo_dialogs_fenster,
# vexo_shell_fenster). A header listed here includes only listed headers
# of these two folders; the include check (cmake/Einbindungen.cmake) and
# the tests' link rule (tests/CMakeLists.txt) read the same lists.
set(VEXO_LOGIK_dialogs
  Digitallogik.cpp Digitallogik.h
  Eintrittskopie.cpp Eintrittskopie.h
  Joystkennlinie.cpp Joystkennlinie.h
  Netzkonflogik.cpp Netzkonflogik.h
  Regellogik.cpp Regellogik.h
  Signallogik.cpp Signallogik.h
  Ventillogik.cpp Ventillogik.h)
set(VEXO_LOGIK_shell
  Diagnosetext.cpp Diagnosetext.h
  Hauptmenue.h HauptmenueTabellen.h HauptmenueTexte.cpp
  Hilfe.h HilfeInhalt.cpp HilfeTeilen.cpp
  Kartenkennung.cpp Kartenkennung.h
  Konini.cpp Konini.h)
