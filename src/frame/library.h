#pragma once
// The library's life with its host: the start-up of the library-wide objects, the hand-over of
// the host's session (DBSync), the showing of screens (ExibeFormulario) and the tear-down
// (LibExit). The C exports (src/root/exports.cpp) call these.

#include "data/variant.h"

#include <QString>

#include <memory>

class QWidget;
struct pg_conn;

namespace velta::frame {

class TDataModule_Library;

// The library-wide data module (null before start-up and after LibExit).
extern TDataModule_Library* DataModule_Library;

// Start-up, in this order: the registered library parts (screen_registry.h: the lookup dialogs,
// the label engine's operator messages...), F_Erro, DataModule_Library, the short date format.
// Creates the QApplication first when the host has none. Runs once until LibExit.
void startUp();
bool started();

// Hands the host's open connection to the library (null: the library opens its own connection
// from the settings file). Database errors while reading the session rows go to the caller.
void DBSync(pg_conn* host);

// Shows a screen the caller just created. Modal: only when the server's and this computer's
// clocks are at most three hours apart (whole seconds), destroyed before returning. Not modal:
// shown at once and kept until LibExit.
void ExibeFormulario(std::unique_ptr<QWidget> screen, bool modal);

// The clock rule of modal screens: |server - local| <= 3 h, local taken in whole seconds.
bool clocksAgree(const velta::data::DateTime& server, const velta::data::DateTime& local);

// Opens the registered screen of that id (screen_registry.h) the way the exports do; an id no
// layer registered says through the dialog service that the screen is not available yet.
void openScreen(const QString& id, bool modal);

// Tear-down: stops the registered parts' work (the label threads), closes the screens still open,
// releases the registered parts and destroys the library-wide objects (releasing the host's
// connection without closing it) and, when the library created the QApplication, destroys it.
void LibExit();

}  // namespace velta::frame
