// The help window itself, for tests: nullptr until help was opened.
#pragma once

class QWidget;

QWidget *HILFE_FENSTER();
