# Library sources kept out of the unity batches: each defines a file-local
# name (anonymous namespace, static helper) that another file of its library
# defines too, or uses a header's name that such a file shadows. A file
# leaves this list once its names no longer clash; to check, configure with
# -DVEXO_UNITY=ON -DVEXO_UNITY_BATCH=0 (each library one batch) and build.
# A helper more than one file needs belongs in a header of its layer
# (slotGueltig, karteOnline, linkSpur, SYMBOL_WARNUNG), not in a copy.
set(VEXO_UNITY_AUSNAHMEN
  # The two tables name their columns by one-letter shorthands (group
  # letters A..Q, I:: and S:: for index and scale, TXT/INT for types) that
  # the limit table's A(), S() and the texts' TXT() would meet.
  parameter/Gruppenbyte.cpp
  parameter/Partabelle.cpp
)
